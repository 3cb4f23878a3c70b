// What the files of the persistence subsystem share among themselves (and
// with its own tests, benchmarks and fuzzer); other subsystems use
// persistence.h only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/persistence.h"

constexpr const char* SCENE_FILE_NAME = "data.save";
constexpr const char* EXPORT_FILE_NAME = "data.c";
constexpr const char* PICTURE_FILE_NAME = "data.png";
constexpr const char* DONE_FILE_NAME = "exercises-done.txt";

// Writes `name` with `body` so that a failure leaves the old file whole: the
// content goes to a temporary file in the same folder (without a name until
// it is complete, where the file system allows), which is flushed to disk
// and then renamed over the old one. In a folder that takes no new file, an
// existing file is written directly, its old content held in memory and put
// back if the write fails; should putting it back fail too, the file is left
// with part of the new content and part of the old. A target that a
// plain fopen(name, "w") could not open, one that is not a regular file, and
// a new file in a folder that takes none all fail. The body runs in the
// classic locale, so numbers have a point in any locale. On failure prints "File
// <name> can not be saved" (saying also whether the old content was put
// back after a direct write) and gives false.
bool writeFileSafely(const char* name, const std::function<bool(FILE*)>& body);

// Prints one line on the console at once, so that it is seen even when
// standard output is not a terminal.
void reportLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The bodies of the two files, written to any stream; false as soon as a
// write fails.
bool writeSceneRecords(FILE* out);
bool writeExportSource(FILE* out);
// One primitive's block of the export, as primitiveCode gives it.
bool writePrimitiveBlock(FILE* out, const Primitive& p);

// Room for any float as formatFixed3 writes it.
constexpr std::size_t FIXED3_SIZE = 48;
// Writes v to `out` as printf's "%.3f" does in the C locale, without a
// terminating zero, and gives its length: the export's numbers and the Code
// display's.
std::size_t formatFixed3(float v, char* out);

// Truncates toward zero as the drawing does, saturating instead of
// overflowing for floats beyond the range of int.
int truncateToInt(float v);

// One record of the scene file, as read.
struct SceneRecord {
    int tag;
    int code;
    float a, b, c, d;
    unsigned long line;  // where it starts, counted from 1
};

// The outcome of reading a whole scene file.
struct SceneReadResult {
    enum Status { OK, DAMAGED, READ_ERROR, OUT_OF_MEMORY } status;
    unsigned long line;  // where the damage was found, counted from 1
    std::string reason;  // what the damage is, where a reader says

    SceneReadResult(Status status = OK, unsigned long line = 0, std::string reason = "")
        : status(status), line(line), reason(std::move(reason)) {}
};

// The console's words for a failed read of the file `name`, without a line
// end: "File data.save is damaged at line 3", "File data.save can not be
// read", "File data.save does not fit in memory"; empty for OK.
std::string readFailure(const char* name, const SceneReadResult& result);

// Reads every record of the stream into `records` with checked conversions:
// fields are separated by white space, tags and codes are integers of 32
// bits, the rest finite 32-bit floats; damage comes with its reason. Records that would have no effect
// (unknown tags, transformations before any primitive) are left out unless
// `everyRecord` asks for them too. Does not close the stream.
SceneReadResult readSceneRecords(FILE* in, std::vector<SceneRecord>& records, bool everyRecord = false);

constexpr const char* EXERCISES_FILE_NAME = "exercises.txt";
// The exercises of a stream in the format of "exercises.txt", added to
// `out`, which is left as it was unless the result is OK. Does not close the
// stream.
SceneReadResult readExercises(FILE* in, std::vector<Exercise>& out);
