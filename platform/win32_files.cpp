// Opening the files that are read, on Windows: in binary mode, so that the
// bytes read are those on the disk as on Linux, and records held in memory
// through a temporary file, for want of fmemopen.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "platform/platform.h"
#include "platform/win32.h"

FILE* streamOn(HANDLE handle, bool write) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), (write ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* file = _fdopen(fd, write ? "wb" : "rb");
    if (!file) _close(fd);
    return file;
}

bool writeAll(HANDLE handle, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(size - done < (1u << 20) ? size - done : (1u << 20));
        if (!WriteFile(handle, data + done, chunk, &n, nullptr) || n == 0) return false;
        done += n;
    }
    return true;
}

FILE* openWithoutWaiting(const char* name) {
    // No file of the program's names can be a pipe waiting for a writer.
    return fopen(name, "rb");
}

bool onIrregularFile(FILE* file) {
    const intptr_t handle = _get_osfhandle(_fileno(file));
    return handle == -1 || GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_DISK;
}

FILE* openMemory(const char* data, std::size_t size) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH || GetTempFileNameW(folder, L"qrl", 0, name) == 0) return nullptr;
    // Gone when the stream is closed, and kept in memory where it fits.
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        return nullptr;
    }
    if (!writeAll(h, data, size) || SetFilePointer(h, 0, nullptr, FILE_BEGIN) != 0) {
        CloseHandle(h);
        return nullptr;
    }
    return streamOn(h, false);
}
