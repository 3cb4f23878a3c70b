// Without a window: what the command line asks for, which arguments reach
// GLUT, the scale that a screen's density gives and the default window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "args.h"

namespace {

// One command line and what readCommandLine must make of it. The args are the words after the
// program name, which Args puts in front. The refusal is compared whatever the action, so a row
// with "" also requires that no refusal text be set.
struct LineCase {
    std::vector<std::string> args;
    CommandLine::Action action;
    const char* refusal;  // for REFUSE
    // 0 is what a line without --scale gives. Only rows that RUN have it compared, so the 0 beside
    // HELP, VERSION or REFUSE says nothing about the result.
    float scale;
};

TEST(CommandLine, OwnAndGlutOptionsPassEverythingElseIsRefused) {
    // Both ends of the scale's range are in: 0.5 and 4 pass, 0.49 and 9 do not. nan has a row
    // because it is neither below 0.5 nor above 4, so a test for those two alone would let it
    // through. An option with a value takes the next word whatever it looks like.
    const LineCase cases[] = {
        {{}, CommandLine::RUN, "", 0},
        {{"--help"}, CommandLine::HELP, "", 0},
        {{"--version"}, CommandLine::VERSION, "", 0},
        {{"-display", ":1", "-geometry", "640x480+10+10", "-iconic", "-direct", "-indirect", "-gldebug", "-sync"},
         CommandLine::RUN,
         "",
         0},
        // A value of GLUT's is not read as an option of its own.
        {{"-display", "--bogus"}, CommandLine::RUN, "", 0},
        {{"--scale", "2"}, CommandLine::RUN, "", 2},
        {{"--scale=1.25", "-geometry", "800x600"}, CommandLine::RUN, "", 1.25f},
        {{"--scale", "0.5"}, CommandLine::RUN, "", 0.5f},
        {{"--scale", "4"}, CommandLine::RUN, "", 4},
        {{"--bogus"}, CommandLine::REFUSE, "unrecognized option '--bogus'", 0},
        {{"scene.save"}, CommandLine::REFUSE, "unrecognized option 'scene.save'", 0},
        {{"-geometry", "10x10", "-x"}, CommandLine::REFUSE, "unrecognized option '-x'", 0},
        {{"--Help"}, CommandLine::REFUSE, "unrecognized option '--Help'", 0},
        {{"--scale", "9"}, CommandLine::REFUSE, "invalid scale '9': give a number from 0.5 to 4", 0},
        {{"--scale", "x"}, CommandLine::REFUSE, "invalid scale 'x': give a number from 0.5 to 4", 0},
        {{"--scale", "0.49"}, CommandLine::REFUSE, "invalid scale '0.49': give a number from 0.5 to 4", 0},
        {{"--scale=2x"}, CommandLine::REFUSE, "invalid scale '2x': give a number from 0.5 to 4", 0},
        {{"--scale", "nan"}, CommandLine::REFUSE, "invalid scale 'nan': give a number from 0.5 to 4", 0},
        {{"--scale"}, CommandLine::REFUSE, "option '--scale' requires an argument", 0},
        {{"-geometry"}, CommandLine::REFUSE, "option '-geometry' requires an argument", 0},
        // What X would refuse with BadValue at the window's creation is no
        // geometry; one in which X finds nothing is left out, as X programs
        // leave it.
        {{"-geometry", "0x0"}, CommandLine::REFUSE, "invalid geometry '0x0'", 0},
        {{"-geometry", "-5x-5"}, CommandLine::RUN, "", 0},
        {{"-geometry", "=0x0"}, CommandLine::REFUSE, "invalid geometry '=0x0'", 0},
        {{"-geometry", "640x0"}, CommandLine::REFUSE, "invalid geometry '640x0'", 0},
        {{"-geometry", "x"}, CommandLine::RUN, "", 0},
        {{"-geometry", "garbage"}, CommandLine::RUN, "", 0},
        {{"-geometry", ""}, CommandLine::RUN, "", 0},
        {{"-geometry", "700x"}, CommandLine::RUN, "", 0},
        {{"-geometry", "640x480 "}, CommandLine::RUN, "", 0},
        {{"-geometry", "garbage", "--bogus"}, CommandLine::REFUSE, "unrecognized option '--bogus'", 0},
        // From left to right: the first that decides wins.
        {{"--help", "--bogus"}, CommandLine::HELP, "", 0},
        {{"--bogus", "--help"}, CommandLine::REFUSE, "unrecognized option '--bogus'", 0},
        {{"--scale", "9", "--version"}, CommandLine::REFUSE, "invalid scale '9': give a number from 0.5 to 4", 0},
    };
    for (const LineCase& c : cases) {
        // The pointers that argv() hands out lead into the strings args holds, so args is a named
        // object that outlives the comparisons below.
        Args args(c.args);
        const CommandLine line = readCommandLine(args.argc(), args.argv());
        std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.action, c.action) << what;
        EXPECT_EQ(line.refusal, c.refusal) << what;
        if (c.action == CommandLine::RUN) {
            EXPECT_EQ(line.scale, c.scale) << what;
        }
    }
}

// When -display comes twice, the last one counts: the fourth row gives "-geometry", which is the
// second one's value and not an option. In the second row -display is itself the value of
// -geometry, so no display is named and the result stays null.
TEST(CommandLine, NamesTheDisplayThatGlutWillOpen) {
    const struct {
        std::vector<std::string> args;
        const char* display;  // null: $DISPLAY
    } cases[] = {
        {{}, nullptr},
        {{"-geometry", "-display", "--scale", "2"}, nullptr},
        {{"-display", ":1"}, ":1"},
        {{"-display", ":1", "--scale", "2", "-display", "-geometry"}, "-geometry"},
    };
    for (const auto& c : cases) {
        Args args(c.args);
        const char* display = readCommandLine(args.argc(), args.argv()).display;
        EXPECT_STREQ(display, c.display) << ::testing::PrintToString(c.args);
    }
}

// "--scale 2", the -geometry pair and --scale=3 go; the other --scale stays, since it is the value
// of -display.
TEST(CommandLine, GlutGetsItsOwnOptionsAlone) {
    // -geometry is the program's: start-up fits it to the screen.
    Args args({"--scale", "2", "-display", "--scale", "-geometry", "640x480", "--scale=3", "-sync"});
    // The count is lowered through the pointer, so it needs a variable: 9 words go in and 4 are
    // left, while args.argc() would still say 9.
    int argc = args.argc();
    dropOwnOptions(&argc, args.argv());
    std::vector<std::string> left;
    for (int i = 0; i < argc; i++) left.push_back(args.argv()[i]);
    EXPECT_EQ(left, (std::vector<std::string>{"quorlen", "-display", "--scale", "-sync"}));
    // C's rule for argv must hold after the removal as well: the entry at the new count, argv[4],
    // is null, for code that walks the list up to the null.
    EXPECT_EQ(args.argv()[argc], nullptr);
}

// The scale is the density over 96, rounded to the nearest quarter and held between 0.5 and 4: 110
// / 96 is 1.15, nearer to 1.25 than to 1. Zero, negative, infinite and NaN densities give 1, so
// infinity does not become 4 as 1000 does.
TEST(Desk, TheDensityGivesTheScaleInQuarters) {
    struct Case {
        double dpi;
        float scale;
    };
    const Case cases[] = {
        {192, 2},     {144, 1.5f},   {120, 1.25f}, {96, 1}, {100, 1},  // 1.04: the nearest quarter
        {110, 1.25f},                                                  // 1.15
        {96.5, 1},    {1000, 4},                                       // at most 4
        {20, 0.5f},                                                    // at least 0.5
        {0, 1},                                                        // none asked for
        {-192, 1},    {HUGE_VAL, 1}, {NAN, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(scaleOfDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

// The window wants 1000x768 times the scale at (50, 50); the place is not scaled. Each side is cut
// to what the screen leaves beyond the place: 1024 - 50 gives 974. On 90x60 that would leave
// 40x10, so the window moves to (0, 0) and takes the whole screen. A screen of 0x0 cuts nothing.
TEST(Desk, TheDefaultWindowFitsTheScreen) {
    struct Case {
        float scale;
        int screenWidth, screenHeight;
        WindowPlace window;
    };
    const Case cases[] = {
        {1, 1280, 1024, {50, 50, 1000, 768}},
        {1, 1050, 818, {50, 50, 1000, 768}},  // exactly room
        {1, 0, 0, {50, 50, 1000, 768}},       // screen not known
        {1, 1024, 768, {50, 50, 974, 718}},
        {1, 800, 600, {50, 50, 750, 550}},
        {1, 90, 60, {0, 0, 90, 60}},  // the place would leave too little
        {2, 2560, 2048, {50, 50, 2000, 1536}},
        {2, 1280, 1024, {50, 50, 1230, 974}},
        {1.25f, 1920, 1080, {50, 50, 1250, 960}},
        {0.5f, 800, 600, {50, 50, 500, 384}},
    };
    for (const Case& c : cases) {
        const WindowPlace w = defaultWindow(c.scale, c.screenWidth, c.screenHeight);
        const std::string what =
            std::to_string(c.scale) + " on " + std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight);
        EXPECT_EQ(w.x, c.window.x) << what;
        EXPECT_EQ(w.y, c.window.y) << what;
        EXPECT_EQ(w.width, c.window.width) << what;
        EXPECT_EQ(w.height, c.window.height) << what;
    }
}

// An offset after a minus counts from the far edge: 640x480-10-20 on 1280x1024 starts at 1280 -
// 640 - 10 = 630 and 1024 - 480 - 20 = 524, and --10 adds the 10 instead, giving 650. A size that
// fits the screen keeps its place even when that lies off the screen. A larger one is cut, and
// from a place of -10 the cut leaves 1280 + 10 = 1290.
TEST(Desk, AGeometryLargerThanTheScreenFitsIt) {
    struct Case {
        const char* geometry;
        float scale;
        int screenWidth, screenHeight;
        WindowPlace window;
    };
    const Case cases[] = {
        {"640x480+10+10", 1, 1280, 1024, {10, 10, 640, 480}},
        {"640x480", 1, 1280, 1024, {50, 50, 640, 480}},       // the default place
        {"+100+200", 2, 2560, 2048, {100, 200, 2000, 1536}},  // the default size
        {"640x480-10-20", 1, 1280, 1024, {630, 524, 640, 480}},
        {"32767x32767", 1, 1280, 1024, {50, 50, 1230, 974}},
        {"65535x65535", 1, 1280, 1024, {50, 50, 1230, 974}},
        {"99999x99999+0+0", 1, 1280, 1024, {0, 0, 1280, 1024}},
        {"99999x99999-0-0", 1, 1280, 1024, {50, 50, 1230, 974}},
        {"2000x500+1000+0", 1, 1280, 1024, {0, 0, 1280, 500}},     // beside the place too little is left
        {"640x480+2000+10", 1, 1280, 1024, {2000, 10, 640, 480}},  // off the screen, as asked
        {"1200", 1, 800, 600, {50, 50, 750, 550}},
        {"640x480+0", 1, 1280, 1024, {0, 50, 640, 480}},                 // the default place down
        {"640x480+-10+-20", 1, 1280, 1024, {-10, -20, 640, 480}},        // off the top left, as asked
        {"640x480--10--20", 1, 1280, 1024, {650, 564, 640, 480}},        // past the bottom right
        {"99999x99999+-10+-20", 1, 1280, 1024, {-10, -20, 1290, 1044}},  // the screen, from the place
    };
    for (const Case& c : cases) {
        Geometry g;
        // An ASSERT, since a window computed from a text that was not read would mean nothing; it
        // ends the test at that row.
        ASSERT_TRUE(readGeometry(c.geometry, g)) << c.geometry;
        const WindowPlace w = geometryWindow(g, c.scale, c.screenWidth, c.screenHeight);
        EXPECT_EQ(w.x, c.window.x) << c.geometry;
        EXPECT_EQ(w.y, c.window.y) << c.geometry;
        EXPECT_EQ(w.width, c.window.width) << c.geometry;
        EXPECT_EQ(w.height, c.window.height) << c.geometry;
    }
}

// --check-exercises ends the reading, so a --bogus after it is not reported, while one before it
// is. It takes no value: with =x the whole word is unrecognized.
TEST(CommandLine, CheckExercisesDecidesAsHelpDoes) {
    const LineCase cases[] = {
        {{"--check-exercises"}, CommandLine::CHECK_EXERCISES, "", 0},
        {{"-display", ":1", "--check-exercises", "--bogus"}, CommandLine::CHECK_EXERCISES, "", 0},
        {{"--bogus", "--check-exercises"}, CommandLine::REFUSE, "unrecognized option '--bogus'", 0},
        {{"--check-exercises=x"}, CommandLine::REFUSE, "unrecognized option '--check-exercises=x'", 0},
    };
    for (const LineCase& c : cases) {
        Args args(c.args);
        const CommandLine line = readCommandLine(args.argc(), args.argv());
        EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.refusal, c.refusal) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
