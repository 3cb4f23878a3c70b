// Numbers as the float fields show and read them, always in the classic
// locale whatever the program's locale is; a typed comma reads as the point.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "glui/glui_internal.h"

namespace glui_detail {

namespace {

bool readsBackAs(const std::string& text, float v) {
    float back = 0;
    return parseFloat(text, back) && back == v;
}

}  // namespace

std::string formatFloat(float v) {
    // The shortest text that reads back as exactly v, so that showing a
    // value and committing it unchanged never alters it. Plain decimals
    // where they stay short, exponents for the very large and small; as
    // printf's "%.*f" and "%.*g" write them, with a point in any locale.
    char text[64];
    auto written = [&](std::chars_format format, int precision) {
        return std::string(text, std::to_chars(text, text + sizeof text, double(v), format, precision).ptr);
    };
    if (std::fabs(v) < 1e7f && (v == 0 || std::fabs(v) >= 1e-4f)) {
        for (int decimals = 0; decimals <= 12; ++decimals) {
            std::string fixed = written(std::chars_format::fixed, decimals);
            if (readsBackAs(fixed, v)) return fixed;
        }
    }
    std::string general;
    for (int precision = 1; precision <= std::numeric_limits<float>::max_digits10; ++precision) {
        general = written(std::chars_format::general, precision);
        if (readsBackAs(general, v)) break;
    }
    return general;
}

bool parseFloat(const std::string& text, float& v) {
    // Much of the world writes a decimal comma; a second separator still
    // makes the text no number.
    std::string pointed = text;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    std::istringstream in(pointed);
    in.imbue(std::locale::classic());
    // Reading a float fails on overflow, so "1e39" is refused rather than
    // turned into infinity, and it takes no "nan" or "inf": what it reads
    // is finite.
    float f = 0;
    in >> f;
    if (in.fail()) return false;
    // The whole text must be the number, spaces aside.
    char rest = 0;
    if (in >> rest) return false;
    v = f;
    return true;
}

}  // namespace glui_detail
