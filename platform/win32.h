// What the Win32 side's files share among themselves.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

// A stream on a file handle, which it then owns; null (and the handle
// closed) when it cannot be had. `write`: a binary stream for writing,
// else one for reading.
FILE* streamOn(HANDLE handle, bool write);
// Writes all of `size` bytes at `data`; false on any failure.
bool writeAll(HANDLE handle, const char* data, std::size_t size);
