// The scene file "data.save" and the C source export "data.c", both in the
// current working directory.
#pragma once

#include <cstdio>

// Writes "data.c" from the scene; false only when it cannot be written.
bool exportScene();
// Writes "data.c" and then "data.save"; prints its own failures.
void saveScene();
// Replaces the scene with the records of the stream, which it closes.
bool loadScene(FILE* file);
