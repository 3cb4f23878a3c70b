// -geometry read as X itself reads it: on the X side only, where Xlib's
// parser is there to compare with.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "args.h"

// After GoogleTest, whose names X's macros (None) would replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// What XParseGeometry finds in a text, as a Geometry: given when it finds
// anything, with found as its mask; a size of 0 or less is refused (X
// refuses such a window).
Geometry asXReadsIt(const char* text, bool& refused) {
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
    const int mask = XParseGeometry(text, &x, &y, &w, &h);
    Geometry g;
    refused = ((mask & WidthValue) && static_cast<int>(w) <= 0) || ((mask & HeightValue) && static_cast<int>(h) <= 0);
    if (!mask || refused) return g;
    g.given = g.found = true;
    if (mask & WidthValue) g.width = static_cast<int>(w);
    if (mask & HeightValue) g.height = static_cast<int>(h);
    // After a minus X gives the offset negated: the place is the far edge
    // less the size plus that.
    g.placedX = mask & XValue;
    g.fromRight = mask & XNegative;
    g.x = g.fromRight ? -x : x;
    g.placedY = mask & YValue;
    g.fromBottom = mask & YNegative;
    g.y = g.fromBottom ? -y : y;
    return g;
}

TEST(CommandLine, GeometryIsReadAsXReadsIt) {
    const char* const texts[] = {"640x480+10+20", "=640X480", "640", "x480", "-0-0", "+5-7", "99999x99999", "640x480+0",
                                 "640x480+-10+-20", "640x480-+10--20", "+0-+3", "+5", "-0", "640x480+10", "700x+5",
                                 "x+5", "640x480++", "x+",
                                 // What X finds nothing in, or no size.
                                 "", "700x", "x", "X480", "abc", "=", "-5x-5", "+-+", "0x0", "=0x0", "640x0", "x0",
                                 "x-5", "640x480 ", " 640", "640x480+10+20+30", "640x480+1e3", "+10x20"};
    for (const char* text : texts) {
        bool refused = false;
        const Geometry x = asXReadsIt(text, refused);
        Args args({"-geometry", text});
        const CommandLine line = readCommandLine(args.argc(), args.argv());
        ASSERT_EQ(line.action, refused ? CommandLine::REFUSE : CommandLine::RUN) << "'" << text << "'";
        if (refused) {
            EXPECT_EQ(line.refusal, "invalid geometry '" + std::string(text) + "'");
            continue;
        }
        // Where X finds nothing, the window is the one asked for without it.
        EXPECT_EQ(line.notice,
                  x.given ? "" : "no size or place in geometry '" + std::string(text) + "': it is left out")
            << text;
        const Geometry& g = line.geometry;
        EXPECT_EQ(g.given, x.given) << text;
        EXPECT_EQ(g.width, x.width) << text;
        EXPECT_EQ(g.height, x.height) << text;
        EXPECT_EQ(g.placedX, x.placedX) << text;
        EXPECT_EQ(g.placedY, x.placedY) << text;
        EXPECT_EQ(g.x, x.x) << text;
        EXPECT_EQ(g.y, x.y) << text;
        EXPECT_EQ(g.fromRight, x.fromRight) << text;
        EXPECT_EQ(g.fromBottom, x.fromBottom) << text;
    }
    // A later text with nothing in it keeps the earlier geometry, as GLUT
    // keeps what an earlier -geometry set.
    Args twice({"-geometry", "640x480+10+20", "-geometry", "700x"});
    const CommandLine kept = readCommandLine(twice.argc(), twice.argv());
    ASSERT_EQ(kept.action, CommandLine::RUN);
    EXPECT_TRUE(kept.geometry.given);
    EXPECT_EQ(kept.geometry.width, 640);
    EXPECT_EQ(kept.geometry.y, 20);
    // Where X's numbers wrap, the program's saturate.
    Geometry big;
    ASSERT_TRUE(readGeometry("123456789012x1+-99999999999", big));
    EXPECT_EQ(big.width, 1000000);
    EXPECT_EQ(big.x, -1000000);
    Args none({});
    EXPECT_FALSE(readCommandLine(none.argc(), none.argv()).geometry.given);
}

}  // namespace
