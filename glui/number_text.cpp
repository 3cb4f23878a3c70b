// Numbers as the float fields show and read them, always in the classic
// locale whatever the program's locale is.
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "glui/glui_internal.h"

namespace glui_detail {

std::string formatFloat(float v) {
    // The shortest text that reads back as exactly v, so that showing a
    // value and committing it unchanged never alters it.
    std::string text;
    for (int precision = 1; precision <= std::numeric_limits<float>::max_digits10; ++precision) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(precision);
        out << v;
        text = out.str();
        float back = 0;
        if (!parseFloat(text, back) || back == v) break;
    }
    return text;
}

bool parseFloat(const std::string& text, float& v) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // Reading a float fails on overflow, so "1e39" is refused rather than
    // turned into infinity.
    float f = 0;
    in >> f;
    if (in.fail()) return false;
    // The whole text must be the number, spaces aside.
    char rest = 0;
    if (in >> rest) return false;
    if (!std::isfinite(f)) return false;
    v = f;
    return true;
}

}  // namespace glui_detail
