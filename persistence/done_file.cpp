// "exercises-done.txt": the record of the exercises a student matched, for
// the teacher. Each match adds an entry; the file is rewritten whole, as
// safely as "data.save", so a failure leaves the old record as it was.
#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "persistence/internal.h"
#include "platform/platform.h"

namespace {

// Entries not yet written, the oldest first: a failed write keeps them for
// the next one, so that none is lost while the program runs.
std::vector<std::string> unwritten;

std::string entryText(const DoneExercise& done) {
    std::string text = "Exercise " + std::to_string(done.number) + ": " + done.task + "\n";
    text += done.withHints ? "Solved with hints\n" : "Solved\n";
    for (const std::string& step : done.steps) text += "  " + step + "\n";
    return text + "\n";
}

// The file's content, empty when there is none; false when it is there but
// cannot be read whole, so that it must not be written over.
bool readOld(std::string& content) {
    content.clear();
    FILE* file = openWithoutWaiting(DONE_FILE_NAME);
    if (!file) return errno == ENOENT;
    bool read = !onIrregularFile(file);
    char buffer[4096];
    for (std::size_t n; read && (n = fread(buffer, 1, sizeof buffer, file)) > 0;) content.append(buffer, n);
    read = read && !ferror(file);
    fclose(file);
    return read;
}

}  // namespace

bool recordDoneExercise(const DoneExercise& done) {
    try {
        unwritten.push_back(entryText(done));
        std::string old;
        if (!readOld(old)) {
            reportLine("File %s can not be read; it is left as it was\n", DONE_FILE_NAME);
            return false;
        }
        const bool written = writeFileSafely(DONE_FILE_NAME, [&](FILE* out) {
            if (fwrite(old.data(), 1, old.size(), out) != old.size()) return false;
            for (const std::string& entry : unwritten)
                if (fputs(entry.c_str(), out) < 0) return false;
            return true;
        });
        if (written) unwritten.clear();
        return written;
    } catch (const std::bad_alloc&) {
        reportLine("File %s can not be saved\n", DONE_FILE_NAME);
        return false;
    }
}

std::size_t unwrittenDoneExercises() { return unwritten.size(); }
