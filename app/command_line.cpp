// The program's own options, and GLUT's, which pass on to glutInit.
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "app/app.h"

namespace {

const float MIN_SCALE = 0.5f;
const float MAX_SCALE = 4;

bool isOneOf(const char* arg, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (std::strcmp(arg, name) == 0) return true;
    return false;
}

// The value of --scale F or --scale=F at argv[i], or null; i moves past it.
const char* scaleValue(int argc, char** argv, int& i, bool& missing) {
    missing = false;
    if (std::strncmp(argv[i], "--scale=", 8) == 0) return argv[i] + 8;
    if (std::strcmp(argv[i], "--scale") != 0) return nullptr;
    if (i + 1 >= argc) {
        missing = true;
        return nullptr;
    }
    return argv[++i];
}

// A number in the classic locale, the whole text.
bool readScale(const char* text, float& scale) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    char rest = 0;
    if (!(in >> v) || in >> rest || !std::isfinite(v) || v < MIN_SCALE || v > MAX_SCALE) return false;
    scale = static_cast<float>(v);
    return true;
}

CommandLine refuse(const std::string& why) {
    CommandLine line;
    line.action = CommandLine::REFUSE;
    line.refusal = why;
    return line;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
            line.action = arg[2] == 'h' ? CommandLine::HELP : CommandLine::VERSION;
            return line;
        }
        bool missing = false;
        if (const char* value = scaleValue(argc, argv, i, missing)) {
            if (!readScale(value, line.scale))
                return refuse("invalid scale '" + std::string(value) + "': give a number from 0.5 to 4");
            continue;
        }
        if (missing) return refuse("option '--scale' requires an argument");
        if (isOneOf(arg, {"-display", "-geometry"})) {
            if (i + 1 >= argc) return refuse("option '" + std::string(arg) + "' requires an argument");
            if (arg[1] == 'd') line.display = argv[i + 1];
            ++i;
            continue;
        }
        if (isOneOf(arg, {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"})) continue;
        return refuse("unrecognized option '" + std::string(arg) + "'");
    }
    return line;
}

void dropOwnOptions(int* argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        bool missing = false;
        if (scaleValue(*argc, argv, i, missing) || missing) continue;
        // A value of GLUT's stays with its option, whatever it looks like.
        if (isOneOf(argv[i], {"-display", "-geometry"}) && i + 1 < *argc) argv[kept++] = argv[i++];
        argv[kept++] = argv[i];
    }
    *argc = kept;
    argv[kept] = nullptr;
}
