// Saving a file so that a failure leaves the old one whole, and saying so
// when it fails.
#include <cstdarg>

#include "persistence/internal.h"
#include "platform/platform.h"

bool writeFileSafely(const char* name, const std::function<bool(FILE*)>& body) {
    const Replacement outcome = replaceFile(name, [&body](FILE* out) {
        // Other programs read these files: "%f" must write a point, also
        // where the host process runs in a locale with a decimal comma.
        ClassicNumbers classic;
        return body(out);
    });
    switch (outcome) {
    case Replacement::DONE: return true;
    case Replacement::UNTOUCHED: reportLine("File %s can not be saved\n", name); break;
    case Replacement::PUT_BACK: reportLine("File %s can not be saved; its old content was put back\n", name); break;
    case Replacement::LOST:
        reportLine("File %s can not be saved, and its old content could not be put back\n", name);
        break;
    }
    return false;
}

void reportLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    fflush(stdout);
}
