// Opening the files that are read: without waiting on what is not a plain
// file, and records held in memory as a stream.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

FILE* openWithoutWaiting(const char* name) {
    // Without O_NONBLOCK, opening a pipe waits for a writer and a serial
    // line for its carrier, freezing the program.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    FILE* file = fd >= 0 ? fdopen(fd, "r") : nullptr;
    if (!file && fd >= 0) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

bool onIrregularFile(FILE* file) {
    struct stat st;
    int fd = fileno(file);
    return fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode));
}

FILE* openMemory(const char* data, std::size_t size) { return fmemopen(const_cast<char*>(data), size, "r"); }
