#include "text/text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

// "ä" and "€" take two and three bytes, "𝄞" four.
TEST(Utf8, CountsCharactersNotBytes) {
    const struct {
        std::string text;
        std::size_t characters;
    } cases[] = {{"", 0},
                 {"abc", 3},
                 {"\xc3\xa4", 1},
                 {"a\xe2\x82\xac"
                  "b",
                  3},
                 {"\xf0\x9d\x84\x9e!", 2},
                 // A lone continuation byte starts nothing; a cut-off lead
                 // byte still counts.
                 {"\x80\x80", 0},
                 {"a\xe2", 2}};
    for (const auto& c : cases) EXPECT_EQ(utf8Characters(c.text), c.characters) << c.text;
}

TEST(Utf8, OffsetAfterTheFirstCharacters) {
    const std::string text =
        "a\xc3\xa4\xe2\x82\xac"
        "b";  // a ä € b
    const std::size_t offsets[] = {0, 1, 3, 6, 7, 7};
    for (std::size_t n = 0; n < std::size(offsets); ++n) EXPECT_EQ(utf8Offset(text, n), offsets[n]) << n;
    EXPECT_EQ(utf8Offset("", 0), 0u);
    // Continuation bytes before the first character belong to none.
    EXPECT_EQ(utf8Offset("\x80\x80"
                         "ab",
                         1),
              3u);
}
