// The program's own options, and GLUT's, which pass on to glutInit.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "app/app.h"

namespace {

// Both bounds are themselves accepted. The refusal in readCommandLine spells out the same numbers,
// so they change together.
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
    // The joined form leaves i where it is: '--scale=2' gives '2', and '--scale=' gives an empty
    // text, which readScale refuses.
    if (std::strncmp(argv[i], "--scale=", 8) == 0) return argv[i] + 8;
    if (std::strcmp(argv[i], "--scale") != 0) return nullptr;
    if (i + 1 >= argc) {
        missing = true;
        return nullptr;
    }
    // Leaves i on the value itself; the caller's loop step then goes on to the next argument.
    return argv[++i];
}

// A number in the classic locale, the whole text.
bool readScale(const char* text, float& scale) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    char rest = 0;
    // The second read skips white space and succeeds on whatever else follows the number, so '2 3'
    // is refused. The scale is written only after every test has passed.
    if (!(in >> v) || in >> rest || !std::isfinite(v) || v < MIN_SCALE || v > MAX_SCALE) return false;
    scale = static_cast<float>(v);
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An integer as X reads one in a geometry: a sign, then digits; false when
// p did not move (a sign alone is 0).
bool readInteger(const char*& p, int& value) {
    const char* const start = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    long long n = 0;
    for (; isDigit(*p); ++p) n = std::min(n * 10 + (*p - '0'), 1000000LL);
    value = static_cast<int>(negative ? -n : n);
    return p != start;
}

// One offset, {+-}N: from the left (top) edge after '+', else from the
// right (bottom) one; X reads "+-10" as -10 from the left.
bool readOffset(const char*& p, bool& given, int& offset, bool& fromEnd) {
    if (*p != '+' && *p != '-') return true;
    fromEnd = *p++ == '-';
    if (!readInteger(p, offset)) return false;
    given = true;
    return true;
}

CommandLine refuse(const std::string& why) {
    CommandLine line;
    line.action = CommandLine::REFUSE;
    line.refusal = why;
    return line;
}

// The text as XParseGeometry reads it, which takes a size and offsets only
// in that order and a width only where the text does not begin with a sign
// or a lower-case x; false where X finds nothing in it.
bool parseGeometry(const char* text, Geometry& g, bool& width, bool& height) {
    const char* p = text;
    if (*p == '=') ++p;
    if (*p != '+' && *p != '-' && *p != 'x') {
        if (!readInteger(p, g.width)) return false;
        width = true;
    }
    if (*p == 'x' || *p == 'X') {
        ++p;
        if (!readInteger(p, g.height)) return false;
        height = true;
    }
    if (!readOffset(p, g.placedX, g.x, g.fromRight)) return false;
    if (g.placedX && !readOffset(p, g.placedY, g.y, g.fromBottom)) return false;
    return *p == '\0' && (width || height || g.placedX);
}

}  // namespace

bool readGeometry(const char* text, Geometry& geometry) {
    Geometry g;
    bool width = false, height = false;
    // Where X finds nothing, X programs keep what they had.
    if (!parseGeometry(text, g, width, height)) {
        geometry.found = false;
        return true;
    }
    // X refuses a window of no size, and reads a negative one as a huge one.
    if ((width && g.width <= 0) || (height && g.height <= 0)) return false;
    g.given = true;
    g.found = true;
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
            else if (!line.geometry.found)
                line.notice = "no size or place in geometry '" + std::string(value) + "': it is left out";
            continue;
        }
        if (isOneOf(arg, {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"})) continue;
        return refuse("unrecognized option '" + std::string(arg) + "'");
    }
    return line;
}

void dropOwnOptions(int* argc, char** argv) {
    // Packs argv in place. kept never gets ahead of i, so no argument is overwritten before it is
    // read: '--scale 2 -iconic' leaves '-iconic' and a count of 2 with the program's name.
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
    // Keeps the null that ends an argument array, now at the shorter length.
    argv[kept] = nullptr;
}
