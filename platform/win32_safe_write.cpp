// Replacing a file on Windows: a temporary file beside it, flushed to the
// disk and put in place of the old one, so that a full disk or a quota never
// leaves half a file. Where the old one cannot be replaced (a program holds
// it open without letting it be deleted) or the folder takes no new file,
// the file itself is written, its old content held to put back.
#include <windows.h>

#include <new>
#include <string>

#include "platform/platform.h"
#include "platform/win32.h"

namespace {

// Names as the C library's fopen takes them: in the system's code page.
std::wstring wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &w[0], n);
    w.resize(static_cast<std::size_t>(n - 1));
    return w;
}

std::wstring folderOf(const std::wstring& path) {
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash == 0 ? 1 : slash);
}

std::wstring baseOf(const std::wstring& path) {
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool readAll(HANDLE h, std::string& content) {
    try {
        char buffer[1 << 16];
        DWORD n = 0;
        while (ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
            if (n == 0) return true;
            content.append(buffer, n);
        }
    } catch (const std::bad_alloc&) {}
    return false;
}

bool rewindAndCut(HANDLE h, LONGLONG length) {
    LARGE_INTEGER at;
    at.QuadPart = length;
    return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Writes the target itself: the old content is held first, so that a write
// that fails part-way can put it back; a file that cannot be read is not
// written.
Replacement writeDirectly(const std::wstring& target, const std::function<bool(FILE*)>& body) {
    HANDLE h = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Replacement::UNTOUCHED;
    std::string old;
    HANDLE streamHandle = nullptr;
    if (!readAll(h, old) ||
        !DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &streamHandle, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        CloseHandle(h);
        return Replacement::UNTOUCHED;
    }
    if (!rewindAndCut(h, 0)) {
        CloseHandle(streamHandle);
        CloseHandle(h);
        return Replacement::UNTOUCHED;
    }
    FILE* file = streamOn(streamHandle, true);
    bool ok = file && body(file) && !ferror(file) && fflush(file) == 0;
    if (file) ok = fclose(file) == 0 && ok;
    ok = ok && FlushFileBuffers(h);
    if (ok) {
        CloseHandle(h);
        return Replacement::DONE;
    }
    const bool back = rewindAndCut(h, 0) && writeAll(h, old.data(), old.size()) && FlushFileBuffers(h);
    CloseHandle(h);
    return back ? Replacement::PUT_BACK : Replacement::LOST;
}

// A temporary name is ".<name>.tmp-<pid>-<n>". A save that was killed
// before its temporary file had been put in place left one behind; remove
// those of processes that are gone, and this process's own: it writes one
// file at a time.
void removeLeftTemporaries(const std::wstring& folder, const std::wstring& base) {
    const std::wstring prefix = L"." + base + L".tmp-";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::size_t i = prefix.size(), digits = 0;
        unsigned long long pid = 0;
        for (; i < name.size() && iswdigit(name[i]) && digits < 10; ++i, ++digits) pid = pid * 10 + (name[i] - L'0');
        if (digits == 0 || i >= name.size() || name[i] != L'-' || i + 1 >= name.size()) continue;
        bool number = true;
        for (std::size_t j = i + 1; j < name.size(); ++j) number = number && iswdigit(name[j]);
        if (!number) continue;
        bool gone = pid == GetCurrentProcessId();
        if (!gone) {
            HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
            if (process)
                CloseHandle(process);
            else
                gone = GetLastError() == ERROR_INVALID_PARAMETER;
        }
        if (gone) DeleteFileW((folder + L"\\" + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Numbers the temporary names of this process.
unsigned temporaryNumber = 0;

}  // namespace

Replacement replaceFile(const char* name, const std::function<bool(FILE*)>& body) {
    const std::wstring target = wide(name);
    if (target.empty()) return Replacement::UNTOUCHED;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        // Replacing a folder or a device would destroy it; replacing would
        // also get past a file that may not be written: ask the system
        // whether a plain save could open it.
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Replacement::UNTOUCHED;
        HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) return Replacement::UNTOUCHED;
        const bool disk = GetFileType(probe) == FILE_TYPE_DISK;
        CloseHandle(probe);
        if (!disk) return Replacement::UNTOUCHED;
    }
    const std::wstring folder = folderOf(target);
    removeLeftTemporaries(folder, baseOf(target));
    const std::wstring stem =
        folder + L"\\." + baseOf(target) + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = stem + std::to_wstring(temporaryNumber++);
        h = CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    // A folder that takes no new file, but a file that may be written: as a
    // plain save would, write into the file itself.
    if (h == INVALID_HANDLE_VALUE) return exists ? writeDirectly(target, body) : Replacement::UNTOUCHED;

    HANDLE own = nullptr;
    bool ok = DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS);
    FILE* file = ok ? streamOn(own, true) : nullptr;
    ok = file && body(file) && !ferror(file) && fflush(file) == 0;
    if (file) ok = fclose(file) == 0 && ok;
    ok = ok && FlushFileBuffers(h);
    CloseHandle(h);
    if (ok && !exists) {
        // Write-through: the move is on the disk when it returns.
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return Replacement::DONE;
        ok = false;
    }
    // ReplaceFileW keeps the old file's attributes and access rights, as the
    // POSIX side keeps its owner and mode.
    if (ok &&
        ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        HANDLE done = CreateFileW(target.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (done != INVALID_HANDLE_VALUE) {
            FlushFileBuffers(done);
            CloseHandle(done);
        }
        return Replacement::DONE;
    }
    // ReplaceFileW may fail after it has taken the old file away: the new
    // one, whole and on the disk, then takes its place. Should that fail
    // too, the new content stays in the temporary file.
    if (ok && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES)
        return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? Replacement::DONE
                   : Replacement::LOST;
    // Held open by a program that lets it be written but not replaced: the
    // new content goes into the file itself.
    std::string content;
    if (ok) {
        HANDLE in = CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = in != INVALID_HANDLE_VALUE && readAll(in, content);
        if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    }
    DeleteFileW(temporary.c_str());
    if (!ok) return Replacement::UNTOUCHED;
    return writeDirectly(
        target, [&content](FILE* out) { return fwrite(content.data(), 1, content.size(), out) == content.size(); });
}
