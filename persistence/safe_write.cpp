// Replacing a file by writing a temporary one beside it and renaming it over
// the old one, so that a full disk or a quota never leaves half a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include "persistence/internal.h"

namespace {

class SafeWriter {
public:
    SafeWriter() = default;
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    bool open(const char* name);
    FILE* stream() const { return file; }
    // Checks, syncs and closes the temporary file and puts it in place.
    // False on any failure, and the old file is untouched.
    bool commit();

private:
    void discard();

    FILE* file = nullptr;
    std::string target;
    std::string temporary;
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

SafeWriter::~SafeWriter() { discard(); }

bool SafeWriter::open(const char* name) {
    discard();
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

    std::string stem = folderOf(target) + "/." + baseOf(target) + ".tmp-" + std::to_string(getpid()) + "-";
    static unsigned counter = 0;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + std::to_string(counter++);
        // 0666 under the umask is what fopen gives a new file.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        temporary.clear();
        return false;
    }
    if (exists) {
        // An overwritten file keeps its owner and mode; the owner can only
        // be kept with the privilege to give files away. Change the owner
        // first: chown clears the set-id bits.
        if (old.st_uid != geteuid() || old.st_gid != getegid()) (void)!fchown(fd, old.st_uid, old.st_gid);
        (void)fchmod(fd, old.st_mode & 07777);
    }
    file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        temporary.clear();
        return false;
    }
    return true;
}

bool SafeWriter::commit() {
    if (!file) return false;
    bool ok = !ferror(file) && fflush(file) == 0 && fsync(fileno(file)) == 0;
    ok = fclose(file) == 0 && ok;
    file = nullptr;
    if (ok) ok = rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        temporary.clear();
        return false;
    }
    temporary.clear();
    syncFolder(folderOf(target));
    return true;
}

void SafeWriter::discard() {
    if (file) {
        fclose(file);
        file = nullptr;
    }
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        temporary.clear();
    }
}

}  // namespace

bool writeFileSafely(const char* name, bool (*body)(FILE*)) {
    SafeWriter writer;
    if (writer.open(name) && body(writer.stream()) && writer.commit()) return true;
    reportLine("File %s can not be saved\n", name);
    return false;
}

void reportLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    fflush(stdout);
}
