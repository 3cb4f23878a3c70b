/*
 * Counts and locates UTF-8 characters by the top two bits of a byte, without decoding.
 */
#include "text/text.h"

namespace {

bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }

}  // namespace

std::size_t utf8Characters(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += startsCharacter(c);
    return n;
}

std::size_t utf8Offset(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    // With "é1" and n = 1, continuation byte 1 is passed over and i stops at 2.
    for (std::size_t seen = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && seen++ == n) break;
    return i;
}
