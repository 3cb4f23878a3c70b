// Replacing a file by writing a temporary one beside it and renaming it over
// the old one, so that a full disk or a quota never leaves half a file; in a
// folder that takes no new file, writing the file itself with its old
// content held to put back.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"

namespace {

class SafeWriter {
public:
    // How a failed write left the old file.
    enum Outcome { UNTOUCHED, PUT_BACK, LOST };

    SafeWriter() = default;
    ~SafeWriter() { abandon(); }
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    // False when nothing can be written; the old file is untouched then.
    bool open(const char* name);
    FILE* stream() const { return file; }
    // Checks, syncs and closes the new content and puts it in place. False
    // on any failure; abandon() then says what became of the old file.
    bool commit();
    Outcome abandon();

private:
    // UNNAMED: a temporary file without a name (O_TMPFILE), named only once
    // complete. NAMED: a temporary file with a name from the start. DIRECT:
    // the target itself, when its folder takes no new file.
    enum Mode { NONE, UNNAMED, NAMED, DIRECT };

    bool openTemporary(const std::string& folder, const struct stat* old);
    bool openDirect();
    bool nameTemporary();
    bool putOldContentBack();

    Mode mode = NONE;
    FILE* file = nullptr;
    std::string target;
    std::string stem;       // of temporary names: ".<name>.tmp-<pid>-"
    std::string temporary;  // the temporary file's name, once it has one
    int directFd = -1;
    std::string oldContent;
};

std::string folderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that opening path for writing would write: symbolic links
// followed, also a last one that names a file not there yet.
std::string linkTarget(const std::string& path) {
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved = real;
        free(real);
        return resolved;
    }
    std::string current = path;
    // As many links as the system itself follows before giving up.
    for (int hops = 0; hops < 40; ++hops) {
        char link[4096];
        ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
        if (n < 0) break;
        link[n] = '\0';
        std::string next = link;
        if (next[0] != '/' && current.find('/') != std::string::npos) next = folderOf(current) + "/" + next;
        current = next;
    }
    return current;
}

// The rename only reaches the disk once the folder itself is synced.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

// Numbers the temporary names of this process.
unsigned temporaryNumber = 0;

// A temporary name is ".<name>.tmp-<pid>-<n>". A save that was killed
// before its temporary file had been renamed left one behind; remove those
// of processes that are gone. One of this process is not in use either: a
// process writes one file at a time.
void removeLeftTemporaries(const std::string& folder, const std::string& base) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = "." + base + ".tmp-";
    while (dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        const char* p = name + prefix.size();
        char* end = nullptr;
        errno = 0;
        long pid = strtol(p, &end, 10);
        if (end == p || !isdigit(static_cast<unsigned char>(*p)) || *end != '-' || errno || pid <= 0) continue;
        p = end + 1;
        if (!isdigit(static_cast<unsigned char>(*p))) continue;
        while (isdigit(static_cast<unsigned char>(*p))) ++p;
        if (*p != '\0') continue;
        bool gone = pid == getpid() || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone) (void)unlinkat(dirfd(dir), name, 0);
    }
    closedir(dir);
}

bool SafeWriter::open(const char* name) {
    abandon();
    // Write through a symbolic link, as fopen would, instead of replacing
    // the link with a plain file.
    target = linkTarget(name);

    struct stat old;
    bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        // Renaming over a device, a pipe or a folder would destroy it.
        if (!S_ISREG(old.st_mode)) return false;
        // Renaming would also get past a file that may not be written:
        // ask the system whether a plain save could open it.
        int probe = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return false;
        close(probe);
    }
    const std::string folder = folderOf(target);
    removeLeftTemporaries(folder, baseOf(target));
    stem = folder + "/." + baseOf(target) + ".tmp-" + std::to_string(getpid()) + "-";
    if (openTemporary(folder, exists ? &old : nullptr)) return true;
    // A folder that takes no new file, but a file that may be written: as
    // a plain save would, write into the file itself.
    return exists && openDirect();
}

bool SafeWriter::openTemporary(const std::string& folder, const struct stat* old) {
    // 0666 under the umask is what fopen gives a new file.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // It gets its name through /proc; without /proc it would stay nameless.
        struct stat self, proc;
        std::string path = "/proc/self/fd/" + std::to_string(fd);
        if (fstat(fd, &self) == 0 && stat(path.c_str(), &proc) == 0 && self.st_ino == proc.st_ino &&
            self.st_dev == proc.st_dev) {
            mode = UNNAMED;
        } else {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = stem + std::to_string(temporaryNumber++);
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            temporary.clear();
            return false;
        }
        mode = NAMED;
    }
    if (old) {
        // An overwritten file keeps its owner and mode; the owner can only
        // be kept with the privilege to give files away. Change the owner
        // first: chown clears the set-id bits.
        if (old->st_uid != geteuid() || old->st_gid != getegid()) (void)!fchown(fd, old->st_uid, old->st_gid);
        (void)fchmod(fd, old->st_mode & 07777);
    }
    file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        abandon();
        return false;
    }
    return true;
}

bool SafeWriter::openDirect() {
    // The old content is held first, so that a write that fails part-way
    // can put it back; a file that cannot be read is not written.
    int in = ::open(target.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (in < 0) return false;
    bool held = true;
    try {
        char buffer[1 << 16];
        ssize_t n;
        while ((n = read(in, buffer, sizeof buffer)) > 0) oldContent.append(buffer, size_t(n));
        held = n == 0;
    } catch (const std::bad_alloc&) {
        held = false;
    }
    close(in);
    if (held) directFd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    int streamFd = directFd >= 0 ? dup(directFd) : -1;
    if (streamFd >= 0) file = fdopen(streamFd, "w");
    if (!file) {
        if (streamFd >= 0) close(streamFd);
        if (directFd >= 0) close(directFd);
        directFd = -1;
        std::string().swap(oldContent);
        return false;
    }
    mode = DIRECT;
    return true;
}

// Gives the unnamed temporary file a name beside the target.
bool SafeWriter::nameTemporary() {
    std::string path = "/proc/self/fd/" + std::to_string(fileno(file));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(temporaryNumber++);
        if (linkat(AT_FDCWD, path.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    temporary.clear();
    return false;
}

bool SafeWriter::commit() {
    if (!file) return false;
    bool ok = !ferror(file) && fflush(file) == 0;
    if (mode == DIRECT) {
        // The new content may be shorter than the old: cut off the rest.
        off_t length = ftello(file);
        ok = fclose(file) == 0 && ok;
        file = nullptr;
        ok = ok && length >= 0 && ftruncate(directFd, length) == 0 && fsync(directFd) == 0;
        if (!ok) return false;
        close(directFd);
        directFd = -1;
        std::string().swap(oldContent);
        mode = NONE;
        return true;
    }
    ok = ok && fsync(fileno(file)) == 0;
    if (ok && mode == UNNAMED) ok = nameTemporary();
    ok = fclose(file) == 0 && ok;
    file = nullptr;
    if (!ok || rename(temporary.c_str(), target.c_str()) != 0) return false;
    temporary.clear();
    mode = NONE;
    syncFolder(folderOf(target));
    return true;
}

bool SafeWriter::putOldContentBack() {
    bool ok = true;
    for (size_t done = 0; ok && done < oldContent.size();) {
        ssize_t n = pwrite(directFd, oldContent.data() + done, oldContent.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    return ok && ftruncate(directFd, off_t(oldContent.size())) == 0 && fsync(directFd) == 0;
}

SafeWriter::Outcome SafeWriter::abandon() {
    // Closed first: what the stream still holds must not land after the
    // old content has been put back.
    if (file) fclose(file);
    file = nullptr;
    Outcome outcome = UNTOUCHED;
    if (mode == DIRECT) {
        outcome = putOldContentBack() ? PUT_BACK : LOST;
        close(directFd);
        directFd = -1;
        std::string().swap(oldContent);
    }
    if (!temporary.empty()) unlink(temporary.c_str());
    temporary.clear();
    mode = NONE;
    return outcome;
}

}  // namespace

Replacement replaceFile(const char* name, const std::function<bool(FILE*)>& body) {
    SafeWriter writer;
    if (!writer.open(name)) return Replacement::UNTOUCHED;
    if (body(writer.stream()) && writer.commit()) return Replacement::DONE;
    switch (writer.abandon()) {
    case SafeWriter::PUT_BACK: return Replacement::PUT_BACK;
    case SafeWriter::LOST: return Replacement::LOST;
    case SafeWriter::UNTOUCHED: break;
    }
    return Replacement::UNTOUCHED;
}
