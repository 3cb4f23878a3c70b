// The program's own options, and GLUT's, which pass on to glutInit.
#include <algorithm>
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits at p, moving past them; false when there are none.
bool readNumber(const char*& p, int& value) {
    if (!isDigit(*p)) return false;
    long long n = 0;
    for (; isDigit(*p); ++p) n = std::min(n * 10 + (*p - '0'), 1000000LL);
    value = static_cast<int>(n);
    return true;
}

CommandLine refuse(const std::string& why) {
    CommandLine line;
    line.action = CommandLine::REFUSE;
    line.refusal = why;
    return line;
}

}  // namespace

bool readGeometry(const char* text, Geometry& geometry) {
    Geometry g;
    const char* p = text;
    if (*p == '=') ++p;
    const bool width = readNumber(p, g.width);
    bool height = false;
    if (*p == 'x' || *p == 'X') {
        ++p;
        height = readNumber(p, g.height);
        if (!height) return false;
    }
    if (*p == '+' || *p == '-') {
        g.fromRight = *p++ == '-';
        if (!readNumber(p, g.x) || (*p != '+' && *p != '-')) return false;
        g.fromBottom = *p++ == '-';
        if (!readNumber(p, g.y)) return false;
        g.placed = true;
    }
    if (*p != '\0' || (!width && !height && !g.placed)) return false;
    if ((width && g.width == 0) || (height && g.height == 0)) return false;
    g.given = true;
    geometry = g;
    return true;
}

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
            line.action = arg[2] == 'h' ? CommandLine::HELP : CommandLine::VERSION;
            return line;
        }
        if (std::strcmp(arg, "--check-exercises") == 0) {
            line.action = CommandLine::CHECK_EXERCISES;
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
            const char* value = argv[++i];
            if (arg[1] == 'd')
                line.display = value;
            else if (!readGeometry(value, line.geometry))
                return refuse("invalid geometry '" + std::string(value) + "'");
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
        if (std::strcmp(argv[i], "-geometry") == 0) {
            if (i + 1 < *argc) ++i;
            continue;
        }
        // A value of GLUT's stays with its option, whatever it looks like.
        if (std::strcmp(argv[i], "-display") == 0 && i + 1 < *argc) argv[kept++] = argv[i++];
        argv[kept++] = argv[i];
    }
    *argc = kept;
    argv[kept] = nullptr;
}
