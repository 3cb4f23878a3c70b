// The scene file "data.save", the C source export "data.c", the picture
// "data.png" and a teacher's exercises "exercises.txt", all in the current
// working directory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class Primitive;
struct Exercise;

// Writes "data.c" from the scene; false (after printing why) when it cannot
// be written, in which case the old "data.c" is left as it was, except
// after a direct write (in a folder that takes no new file) whose old
// content could not be put back: the file then holds part of the new
// content and part of the old, and the line says so.
bool exportScene();
// Writes "data.c" and then "data.save"; prints its own failures.
void saveScene();
// Opens "data.save" for Load without waiting: a pipe or a device in its
// place opens at once (and loadScene refuses it). Null, after printing
// "File data.save not found", when it cannot be opened.
FILE* openSceneFile();
// Replaces the scene with the records of the stream, which it always closes.
// A file that is not a regular file, a damaged file, a read error or running
// out of memory leaves the scene as it was, prints one line saying so, and
// gives false.
bool loadScene(FILE* file);
// The block of one primitive as "data.c" holds it (without the empty line
// before it): the push, its transformation calls newest first, its solid's
// call and the pop, each line ending in a line end. The export writes its
// blocks with the same function.
std::string primitiveCode(const Primitive& p);
// The same block for reading on screen: first a comment line saying that
// the call nearest the solid acts first, then each transformation's call
// followed by its step number (1 the oldest) in a comment, "  /* step 2 */",
// and the call of step markedStep (0 for none) shown by "==> " in place of
// its indentation. A block without transformations is as primitiveCode
// gives it. markedLine, when given, is set to the marked call's line
// (from 0), -1 when no line is marked.
std::string primitiveCodeWithSteps(const Primitive& p, std::size_t markedStep, int* markedLine = nullptr);
// Writes "data.png" from width x height RGB pixels, rows from the top; false
// (after printing why) when it cannot be written, in which case the old
// "data.png" is left as it was.
bool savePicture(int width, int height, const unsigned char* rgb);
// Reads the exercises of "exercises.txt" into `out`. Each is a task line
// (one that begins with no digit, sign or point) followed by the lines of
// its records in the syntax of "data.save", read by the same reader: one
// solid, then the target's transformations, oldest first. False, leaving
// `out` as it was, when there is no such file (quietly), and after printing
// one line saying why when it is no regular file, cannot be read, does not
// fit in memory, holds no exercise, or is damaged: the line then names the
// file's line where the damage is.
bool readExercisesFile(std::vector<Exercise>& out);
// The exercises of a text in the same format, added to `out`; false, with
// the line of the damage (0 when it holds no exercise), leaving `out` as it
// was.
bool readExercisesText(const char* text, std::vector<Exercise>& out, unsigned long& damagedLine);
