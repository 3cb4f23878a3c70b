// How a task is cut into the lines the Exercise rollout shows.
#include <gtest/gtest.h>

#include <string>

#include "panels/internal.h"

namespace {

// The first line is padded with spaces to the width, so "Move it." at width 10 gets two, and empty
// lines fill up to the number asked for. A longer text is not cut off: it gets as many lines as it
// needs.
TEST(WrapLines, EveryTextAsWideAndAsTallAsAsked) {
    const std::string u = "\xc3\xbc";  // one character, two bytes
    const struct {
        const char* name;
        std::string text;
        std::size_t width, lines;
        std::string wrapped;
        std::size_t count;  // of the lines the text itself needs
    } cases[] = {
        {"one short line", "Move it.", 10, 1, "Move it.  ", 1},
        {"cut at spaces", "Move the sphere to (3, 0, 0).", 18, 1, "Move the sphere to\n(3, 0, 0).", 2},
        {"a word that just fits", "abcd efgh", 4, 1, "abcd\nefgh", 2},
        {"blanks run together", "  a    b  ", 5, 1, "a b  ", 1},
        {"a word longer than a line", "abcdefghij k", 4, 1, "abcd\nefgh\nij k", 3},
        {"padded with empty lines", "a b", 3, 3, "a b\n\n", 1},
        {"nothing", "", 3, 2, "   \n", 1},
        {"characters, not bytes", u + u + u + " " + u, 4, 1, u + u + u + " \n" + u, 2},
        {"a long word of two-byte characters", u + u + u + u + u, 2, 1, u + u + "\n" + u + u + "\n" + u, 3},
    };
    // Both functions get the same text and width, but the count leaves out padding lines: "a b" in
    // 3 lines still counts 1.
    for (const auto& c : cases) {
        EXPECT_EQ(wrapLines(c.text, c.width, c.lines), c.wrapped) << c.name;
        EXPECT_EQ(wrappedLineCount(c.text, c.width), c.count) << c.name;
    }
}

}  // namespace
