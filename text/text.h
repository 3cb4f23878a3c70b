// Text and numbers as the program writes and reads them. Free of GL and of
// the scene: the control layer, the panels and the files all use it.
#pragma once

#include <cstddef>
#include <string_view>

// The characters of UTF-8 text: every byte but a continuation byte starts
// one, so a damaged sequence counts as no more characters than it has bytes.
std::size_t utf8Characters(std::string_view text);
// The byte where the character after the first n starts: text.size() when
// the text has no more than n characters.
std::size_t utf8Offset(std::string_view text, std::size_t n);
