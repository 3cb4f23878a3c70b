// The scene file "data.save", the C source export "data.c", the picture
// "data.png", a teacher's exercises "exercises.txt" and the record of those
// done "exercises-done.txt", all in the current working directory.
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
// (from 0), -1 when no line is marked. The steps of each group of three
// done about the solid's centre (groups: their first steps) come under one
// comment line, "    /* steps 4-6: turned about its centre */".
std::string primitiveCodeWithSteps(const Primitive& p, std::size_t markedStep, int* markedLine = nullptr,
                                   const std::vector<std::size_t>* groups = nullptr);
// A rotation's axis as a text that writes `decimals` decimals of each
// component shows it (the export and the Code text three, the Steps rows
// two): the axis itself where those decimals keep the direction GL turns
// about within 10^-decimals radians (about 0.06 degrees for three), or turn
// about none where it turns about none; otherwise the axis scaled so that
// its largest component is 1 or -1, whose decimals keep the direction
// within 0.0005 x sqrt(2) radians for three. GL turns alike about every
// positive multiple of an axis, so the written call turns as the scene's.
struct Axis {
    float x, y, z;
};
Axis writtenAxis(float x, float y, float z, int decimals);
// Writes "data.png" from width x height RGB pixels, rows from the top; false
// (after printing why) when it cannot be written, in which case the old
// "data.png" is left as it was.
bool savePicture(int width, int height, const unsigned char* rgb);
// Reads the exercises of "exercises.txt" into `out`. Each is a task line
// followed by the lines of its records in the syntax of "data.save" (a
// decimal comma allowed), read by the same reader: one solid, then the
// target's transformations, oldest first. A line of numbers alone holds
// records; blank lines and lines that start with "#" are skipped; any other
// line is a task, of at most 240 characters, in UTF-8 (a byte that is none is
// read as Windows-1252). False, leaving `out` as it was, when there is no
// such file (with `refusal` empty) or when it is refused, with `refusal`
// saying why in one line without its end: it is no regular file, cannot be
// read, does not fit in memory, holds no exercise, or is damaged, as in
// "exercises.txt line 7: a solid comes before any task". Prints nothing.
bool readExercisesFileQuietly(std::vector<Exercise>& out, std::string& refusal);
// The same, printing the refusal on the console, with "; the built-in
// exercises stay" after it, and giving it in `refusal` when asked.
bool readExercisesFile(std::vector<Exercise>& out, std::string* refusal = nullptr);
// An exercise matched, as "exercises-done.txt" records it.
struct DoneExercise {
    std::size_t number;  // in the set, from 1
    std::string task;
    bool withHints;
    std::vector<std::string> steps;  // the rows of Steps, oldest first
};
// Adds an entry to "exercises-done.txt" in the working folder: "Exercise 2:
// <task>", then "Solved" or "Solved with hints", then each step indented by
// two spaces, and an empty line. The file is written as safely as
// "data.save"; on failure, after printing why, false: the old file is left as
// it was and the entry is kept, to be written with the next one.
bool recordDoneExercise(const DoneExercise& done);
// How many entries wait for a write that succeeds.
std::size_t unwrittenDoneExercises();

// The exercises of a text in the same format, added to `out`; false, with
// the line of the damage (0 when it holds no exercise), leaving `out` as it
// was.
bool readExercisesText(const char* text, std::vector<Exercise>& out, unsigned long& damagedLine);
