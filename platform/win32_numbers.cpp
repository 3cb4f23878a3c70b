// Numbers in the C locale on Windows: the C library's locale made this
// thread's own while one is written, and from_chars, which takes no locale,
// for reading.
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"

namespace {

struct Previous {
    int perThread;
    std::string numeric;
};

}  // namespace

ClassicNumbers::ClassicNumbers() {
    const int perThread = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char* numeric = setlocale(LC_NUMERIC, nullptr);
    previous = new (std::nothrow) Previous{perThread, numeric ? numeric : "C"};
    setlocale(LC_NUMERIC, "C");
}

ClassicNumbers::~ClassicNumbers() {
    Previous* p = static_cast<Previous*>(previous);
    if (p) {
        setlocale(LC_NUMERIC, p->numeric.c_str());
        if (p->perThread != -1) _configthreadlocale(p->perThread);
    }
    delete p;
}

float classicStrtof(const char* text) {
    // strtof takes a leading plus, and gives zero (keeping the sign) for a
    // number too small and infinity for one too large: the same here.
    const char* first = *text == '+' ? text + 1 : text;
    const char* last = first;
    while (*last) ++last;
    float value = 0;
    const std::from_chars_result r = std::from_chars(first, last, value);
    if (r.ec == std::errc::result_out_of_range) {
        double wide = 0;
        bool small;
        if (std::from_chars(first, last, wide).ec == std::errc())
            small = std::fabs(wide) < 1;
        else  // beyond a double too: the exponent's sign tells
            small = std::strpbrk(first, "eE") && std::strpbrk(first, "eE")[1] == '-';
        const bool negative = *first == '-';
        value = small ? (negative ? -0.0f : 0.0f) : (negative ? -HUGE_VALF : HUGE_VALF);
    } else if (r.ec != std::errc()) {
        return 0;
    }
    return value;
}
