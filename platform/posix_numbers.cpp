// Numbers in the C locale through POSIX's per-thread locales.
#include <locale.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

// Null if it cannot be had.
locale_t classicLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

ClassicNumbers::ClassicNumbers() {
    locale_t classic = classicLocale();
    previous = classic ? uselocale(classic) : static_cast<locale_t>(0);
}

ClassicNumbers::~ClassicNumbers() {
    if (previous) uselocale(static_cast<locale_t>(previous));
}

float classicStrtof(const char* text) {
    locale_t c = classicLocale();
    return c ? strtof_l(text, nullptr, c) : strtof(text, nullptr);
}
