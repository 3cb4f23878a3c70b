// The layer's parts that need no window: number texts, the control tree's
// enabled state and the layout.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "glui/glui_internal.h"

using glui_detail::formatFloat;
using glui_detail::parseFloat;

namespace {

// Compares the stored bits, not the values: == would call 0 and -0 equal, and the round trip below
// must keep the sign of zero.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each value goes out through formatFloat and back through parseFloat, so a case checks both the
// exact wording and that nothing is lost. 0.33333334 shows why shortness has a limit: seven
// digits, 0.3333333, would read back as a neighbouring float.
TEST(NumberText, ShowsValuesShortlyAndReadsThemBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The cases cover both notations: plain decimals for everyday sizes, and an exponent for 1e-07
    // and FLT_MAX. 16777216 keeps all its eight digits, since fewer would read back as another
    // number.
    const Case cases[] = {
        {1, "1"},          {2.5f, "2.5"},          {0.001f, "0.001"},        {10, "10"},
        {-2.25f, "-2.25"}, {0.1f, "0.1"},          {1.0f / 3, "0.33333334"}, {-0.0f, "-0"},
        {1e-7f, "1e-07"},  {16777216, "16777216"}, {123456.7f, "123456.7"},  {FLT_MAX, "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        std::string text = formatFloat(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        float back = 0;
        // An ASSERT, because the bit comparison below means nothing if the text was refused.
        ASSERT_TRUE(parseFloat(text, back)) << text;
        EXPECT_TRUE(sameBits(back, c.value)) << text;
    }
}

// The same text as printf's, which the fields showed before: the fewest
// decimals of "%.*f" that read back where plain decimals stay short, else
// the fewest digits of "%.*g". Every 65521st bit pattern: all signs and
// exponents.
TEST(NumberText, ShownAsPrintfWritesIt) {
    // The reference the layer is compared with: it tries ever longer printf formats and returns
    // the first text that parseFloat turns back into v.
    auto printed = [](float v) {
        // Long enough for the longest plain text tried: a sign, seven digits, the point and twelve
        // decimals make 21 characters.
        char text[64];
        // Leaves its text in the outer buffer whether or not it reads back; the callers rely on
        // that when they return the buffer.
        auto back = [&](const char* format, int precision) {
            std::snprintf(text, sizeof text, format, precision, double(v));
            float read = 0;
            // False for NaN and the infinities at any precision, since parseFloat refuses them, so
            // those values fall through to the last format below.
            return parseFloat(text, read) && read == v;
        };
        // Plain decimals serve zero and sizes from 1e-4 up to, but not including, 1e7. For 0.001
        // the tries are "0", "0.0", "0.00" and then "0.001", which reads back. Twelve decimals are
        // enough: the first digit of 1e-4 is the fourth decimal, and nine significant digits from
        // there end at the twelfth.
        if (std::fabs(v) < 1e7f && (v == 0 || std::fabs(v) >= 1e-4f))
            for (int decimals = 0; decimals <= 12; ++decimals)
                if (back("%.*f", decimals)) return std::string(text);
        // Reached by very small and very large values: 1e-7 already succeeds with one digit, as
        // "1e-07".
        for (int precision = 1; precision < 9; ++precision)
            if (back("%.*g", precision)) return std::string(text);
        // Nine significant digits identify any finite float, so the result needs no check; the
        // call is made to fill the buffer. It also writes the "inf" and "nan" that no earlier try
        // could accept.
        back("%.*g", 9);
        return std::string(text);
    };
    // Windows' C library writes a NaN without its sign, which the fields
    // show as Linux's printf writes it.
    const bool signedNan = printed(-NAN) == "-nan";
    // Counts all differences although only the first five are printed, so a broken formatter does
    // not flood the log and the check at the end still shows how many there were.
    int mismatches = 0;
    // The counter has 64 bits because a 32-bit one would wrap around before passing UINT32_MAX and
    // the loop would not end. One sign and exponent spans 2^23 patterns, so this step samples each
    // about 128 times.
    for (std::uint64_t bits = 0; bits <= UINT32_MAX; bits += 65521) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float v;
        // Copies the bits unchanged; a cast from the integer would convert its numeric value
        // instead.
        std::memcpy(&v, &pattern, sizeof v);
        // Where the C library drops the sign of a NaN, printf is no reference for these patterns,
        // so they are left out.
        if (std::isnan(v) && !signedNan) continue;
        // The count rises only when the texts differ, because && stops at an equal pair.
        if (formatFloat(v) != printed(v) && ++mismatches <= 5)
            ADD_FAILURE() << std::hex << pattern << ": " << formatFloat(v) << ", printf " << printed(v);
    }
    // The stride can step over the values that matter most, so they are named here: both sides of
    // the switches at 1e7 and 1e-4, the two zeros, the largest and the smallest float, the
    // infinities and NaN.
    for (float v : {0.0f, -0.0f, 1e7f, 9999999.0f, 1e-4f, 9.999999e-5f, 0.1f, -123.456f, FLT_MAX, FLT_TRUE_MIN,
                    INFINITY, -INFINITY, NAN})
        EXPECT_EQ(formatFloat(v), printed(v));
    EXPECT_EQ(mismatches, 0);
}

// Parsing is all or nothing: the whole text must be one number within float's range, and a refusal
// leaves the output variable as it was.
TEST(NumberText, RefusesWhatIsNotAFiniteFloat) {
    // The list holds texts that strtof would take, at least in part, such as "nan", "0x10" and
    // "2.5x", and mixtures of separators such as "1.5,". 1e39 is a well-formed number but exceeds
    // FLT_MAX, about 3.4e38.
    for (const char* text : {"1e39", "-1e39", "nan", "inf", "-inf", "abc", "", " ", "-", ".", "1e", "1.2.3", "2.5x",
                             "0x10", "1,2,3", "1.5,", ",", "1,5,", "1 ,5"}) {
        // 42 is the result of none of these texts, so finding it again shows that nothing was
        // written.
        float v = 42;
        EXPECT_FALSE(parseFloat(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 42) << text;
    }
    float v = 0;
    // Spaces around the number, a leading plus and a missing zero before the point are accepted.
    EXPECT_TRUE(parseFloat(" -3.5e2 ", v));
    EXPECT_EQ(v, -350);
    EXPECT_TRUE(parseFloat("+.5", v));
    EXPECT_EQ(v, 0.5f);
}

TEST(NumberText, TakesACommaAsTheDecimalPoint) {
    struct Case {
        const char* text;
        float value;
    };
    // The comma may stand wherever a point may: first, last or before an exponent, so "1,5e1" is
    // 15. "1e3" checks that a text with neither still reads as before.
    const Case cases[] = {{"1,5", 1.5f}, {"-0,25", -0.25f}, {",5", 0.5f}, {"2,", 2}, {"1,5e1", 15}, {"1e3", 1000}};
    for (const Case& c : cases) {
        float v = 42;
        EXPECT_TRUE(parseFloat(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        // Shown again with the point.
        EXPECT_EQ(formatFloat(v).find(','), std::string::npos) << c.text;
    }
}

// Text widths of a fixed-width font, so that the layout can be checked by hand.
float sevenPerChar(const std::string& s) { return 7.0f * s.size(); }

// Lays out a control tree with metrics set by hand instead of measured from a font, so that
// expected boxes can be computed on paper. A test adds controls to gui, calls layOut and reads the
// boxes; after any change to a control or to the metrics it must call layOut again.
class LayoutTest : public ::testing::Test {
protected:
    // A line is 20 high for a font of 14, so 6 of it is padding; this is the 20 - 14 in the
    // expected heights below. Metrics not set here keep their defaults unless a test sets them.
    LayoutTest() : gui(glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT)) {
        m.lineHeight = 20;
        m.fontHeight = 14;
        m.padding = 4;
        m.checkWidth = 24;
        m.textWidth = sevenPerChar;
    }
    // The tests delete the window alone, not the controls they added to it.
    ~LayoutTest() override { delete gui; }
    // Throws for a control that has no box, so tests of hidden controls ask layout.boxes.count
    // instead. The box is returned as a copy and stays valid after the next layOut.
    glui_detail::Box box(const GLUI_Control* c) { return layout.boxes.at(c); }
    // Replaces the whole previous result; a test that compares two layouts copies the first.
    void layOut() { layout = glui_detail::layOut(gui->get_main_panel(), m, 0, 0); }

    GLUI* gui;
    glui_detail::Metrics m;
    glui_detail::Layout layout;
};

// "-123.46" has seven characters, so the first column is 49 wide. The centred "0" is 7 wide and
// starts (49 - 7) / 2 = 21 pixels in. The second column starts again at the height of the first
// row.
TEST_F(LayoutTest, ColumnsSitSideBySideAndCentredCellsShareTheirColumn) {
    GLUI_Panel* panel = gui->add_panel("M", GLUI_PANEL_EMBOSSED);
    GLUI_StaticText* wide = gui->add_statictext_to_panel(panel, "-123.46");
    GLUI_StaticText* narrow = gui->add_statictext_to_panel(panel, "0");
    narrow->set_alignment(GLUI_ALIGN_CENTER);
    gui->add_column_to_panel(panel, 0);
    GLUI_StaticText* right = gui->add_statictext_to_panel(panel, "1");
    layOut();
    EXPECT_EQ(box(wide).w, 49);
    EXPECT_EQ(box(narrow).x, box(wide).x + (49 - 7) / 2.0f);
    EXPECT_GT(box(narrow).y, box(wide).y);
    EXPECT_EQ(box(right).y, box(wide).y);
    EXPECT_GE(box(right).x, box(wide).x + 49);
    // The panel frames both columns.
    EXPECT_GE(box(panel).x + box(panel).w, box(right).x + box(right).w);
}

TEST_F(LayoutTest, ClosedRolloutHidesItsContentAndTakesNoRoom) {
    GLUI_Rollout* rollout = gui->add_rollout_to_panel(gui->get_main_panel(), "Matrices", false);
    GLUI_StaticText* inside = gui->add_statictext_to_panel(rollout, "a much longer text than the title");
    GLUI_StaticText* after = gui->add_statictext_to_panel(gui->get_main_panel(), "after");
    layOut();
    EXPECT_EQ(layout.boxes.count(inside), 0u);
    // What remains of a closed rollout is its title line.
    EXPECT_EQ(box(rollout).h, m.lineHeight);
    EXPECT_LT(box(after).y, box(rollout).y + m.lineHeight + 10);
    // Closed, the hidden text does not widen the window either.
    EXPECT_LT(layout.width, sevenPerChar("a much longer text than the title"));

    // Sets the flag directly, without a click; the boxes follow at the next layOut.
    glui_detail::stateOf<glui_detail::PanelState>(rollout).open = true;
    layOut();
    ASSERT_EQ(layout.boxes.count(inside), 1u);
    EXPECT_GT(box(after).y, box(inside).y);
    EXPECT_GE(layout.width, sevenPerChar("a much longer text than the title"));
}

// The widths in turn: narrow for "xx", 226 for thirty characters, still 226 after the text
// shrinks, and narrow again once the rollout has been laid out closed.
TEST_F(LayoutTest, RolloutThatKeepsItsWidthKeepsItsWidestWhileOpen) {
    GLUI_Rollout* rollout = gui->add_rollout_to_panel(gui->get_main_panel(), "R", true);
    GLUI_StaticText* text = gui->add_statictext_to_panel(rollout, "xx");
    rollout->set_keep_width(true);
    layOut();
    const float narrow = box(rollout).w;
    text->set_text(std::string(30, 'x').c_str());
    layOut();
    const float wide = box(rollout).w;
    // Thirty characters of 7 and a margin of 8 on each side: 226.
    EXPECT_EQ(wide, 30 * 7 + 2 * 8);
    text->set_text("xx");
    layOut();
    EXPECT_EQ(box(rollout).w, wide) << "not narrower while open";
    EXPECT_EQ(box(text).w, 2 * 7) << "its content fits its own text";
    glui_detail::stateOf<glui_detail::PanelState>(rollout).open = false;
    // This layout is needed between the two changes of the flag: without it no layout would see
    // the rollout closed, and the kept width would have no occasion to be dropped.
    layOut();
    glui_detail::stateOf<glui_detail::PanelState>(rollout).open = true;
    layOut();
    EXPECT_EQ(box(rollout).w, narrow) << "opened again, as wide as its content";
    // The same long and short texts once more with the option off, to show that the option and not
    // the layout itself held the width.
    rollout->set_keep_width(false);
    text->set_text(std::string(30, 'x').c_str());
    layOut();
    text->set_text("xx");
    layOut();
    EXPECT_EQ(box(rollout).w, narrow) << "without it, the rollout follows its content";
}

TEST_F(LayoutTest, HiddenControlTakesNoRoomAndComesBackWhereItWas) {
    GLUI_Panel* panel = gui->add_panel("T", GLUI_PANEL_EMBOSSED);
    gui->add_statictext_to_panel(panel, "before");
    GLUI_StaticText* hidden = gui->add_statictext_to_panel(panel, "a much longer text than the others");
    GLUI_StaticText* after = gui->add_statictext_to_panel(panel, "after");
    layOut();
    // Taken before hiding, as a copy, since the next layOut replaces the boxes.
    const glui_detail::Box shownAfter = box(after);
    const float shownWidth = layout.width, shownHeight = layout.height;
    EXPECT_TRUE(hidden->is_visible());

    hidden->set_visible(false);
    EXPECT_FALSE(hidden->is_visible());
    layOut();
    // Hidden means no entry at all, not an empty box.
    EXPECT_EQ(layout.boxes.count(hidden), 0u);
    EXPECT_LT(layout.width, shownWidth);
    EXPECT_LT(layout.height, shownHeight);
    // As if it had never been added.
    GLUI* without = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    // A second window with the same controls except the hidden one, laid out with the same
    // metrics, gives the sizes to expect.
    GLUI_Panel* p = without->add_panel("T", GLUI_PANEL_EMBOSSED);
    without->add_statictext_to_panel(p, "before");
    GLUI_StaticText* alone = without->add_statictext_to_panel(p, "after");
    const glui_detail::Layout plain = glui_detail::layOut(without->get_main_panel(), m, 0, 0);
    EXPECT_EQ(box(after).y, plain.boxes.at(alone).y);
    EXPECT_EQ(layout.height, plain.height);
    EXPECT_EQ(layout.width, plain.width);
    // The fixture deletes only its own window.
    delete without;

    // Hiding did not take the control out of its panel: it returns between the same neighbours, so
    // the last text is back at its first position.
    hidden->set_visible(true);
    layOut();
    EXPECT_EQ(box(after).y, shownAfter.y);
}

// A list box is as tall as its items, three at least, up to what the rest
// of the window leaves; it takes its column's width and never widens it.
TEST_F(LayoutTest, ListBoxFitsTheRoomTheWindowLeaves) {
    // With these values a list of n items is 10 * n + 4 high, the 4 being the padding above and
    // below.
    m.itemHeight = 10;
    m.listPadding = 2;
    GLUI_Panel* panel = gui->add_panel("", GLUI_PANEL_NONE);
    GLUI_StaticText* above = gui->add_statictext_to_panel(panel, "a title");
    GLUI_List* list = gui->add_list_to_panel(panel);
    GLUI_StaticText* below = gui->add_statictext_to_panel(panel, "a text wider than the list box is made");
    layOut();
    // The height of everything except the list. It does not depend on the items, so the cases
    // below can state a room as this plus what is left for the list.
    const float rest = layout.height - box(list).h;
    EXPECT_EQ(box(list).h, 3 * 10 + 4) << "three items' room when empty";
    EXPECT_EQ(box(list).w, layout.width) << "the column's width";
    // 400 characters would need 2800 pixels, far more than the other texts.
    std::string longest(400, 'x');
    list->add_item(7, longest.c_str());
    // Nine more items make ten, so the list asks for 104.
    for (int i = 0; i < 9; i++) list->add_item(i, "item");
    layOut();
    EXPECT_EQ(box(list).h, 10 * 10 + 4);
    EXPECT_LT(layout.width, sevenPerChar(longest)) << "a long item does not widen the window";
    EXPECT_GT(box(below).y, box(list).y + box(list).h);
    struct Case {
        float room;
        float height;
    };
    // With 60 left, 56 remain after the padding: five whole items, 54 high. With 20 left just one
    // would fit, but the minimum of three wins and the list is 34 high, more than the room.
    const Case cases[] = {
        {0, 104},           // no limit
        {rest + 200, 104},  // room to spare
        {rest + 60, 54},    // the list gives up whole items
        {rest + 20, 34},    // never below three items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        m.room = c.room;
        layOut();
        EXPECT_EQ(box(list).h, c.height);
        EXPECT_EQ(box(above).y, 0);
        // The text below moves up with the shrinking list and keeps a gap of 4.
        EXPECT_EQ(box(below).y, box(list).y + c.height + 4);
    }
}

// The widest line at nine pixels a character.
float ninePerCharOfTheWidestLine(const std::string& s) {
    // The last line has no newline after it, so the loop misses it and the return statement adds
    // it. For "ab\ncdef\ng" the loop finds 2 and 4, the rest is 1, and the result is 4 * 9 = 36.
    // An empty text gives 0.
    size_t widest = 0, start = 0;
    for (size_t end; (end = s.find('\n', start)) != std::string::npos; start = end + 1)
        widest = std::max(widest, end - start);
    return 9.0f * std::max(widest, s.size() - start);
}

TEST_F(LayoutTest, StaticTextsOfSeveralLinesInEitherFont) {
    // Height and width differ from the panels' font (16 and 9 against 14 and 7), so each expected
    // box shows which font measured it.
    m.fixedFontHeight = 16;
    m.fixedTextWidth = ninePerCharOfTheWidestLine;
    GLUI_StaticText* code = gui->add_statictext_to_panel(gui->get_main_panel(), "ab\ncdef\ng");
    code->set_font(GLUT_BITMAP_8_BY_13);
    GLUI_StaticText* plain = gui->add_statictext_to_panel(gui->get_main_panel(), "one\ntwo");
    GLUI_StaticText* other = gui->add_statictext_to_panel(gui->get_main_panel(), "x");
    other->set_font(GLUT_BITMAP_HELVETICA_12);  // not fixed-width: the panels' font
    layOut();
    // Four characters of the fixed font; the panels' font would give 28.
    EXPECT_EQ(box(code).w, 36);
    EXPECT_EQ(box(code).h, 20 - 14 + 3 * 16) << "a line's padding, and three lines of the fixed font";
    EXPECT_EQ(box(plain).h, 20 + 14);
    EXPECT_EQ(box(other).h, 20);
    // 7 and not 9: measured with the panels' font.
    EXPECT_EQ(box(other).w, 7);
    code->set_text("one line");
    layOut();
    // The height follows the new text: three lines took 54, one takes 22.
    EXPECT_EQ(box(code).h, 20 - 14 + 16);
}

TEST_F(LayoutTest, TextBoxKeepsItsWidthAndShowsTheLinesTheRoomLeaves) {
    GLUI_Panel* panel = gui->add_panel("P");
    GLUI_StaticText* title = gui->add_statictext_to_panel(panel, "t");
    GLUI_TextBox* text = gui->add_textbox_to_panel(panel, 10);
    // Ten characters, the padding on both sides and a scroll bar's width.
    const float width = 10 * 7 + 2 * 4 + m.scrollbar;
    // Joins n copies with newlines between them and none at the end, which would add an empty
    // line.
    auto lines = [](int n, const std::string& line) {
        std::string text;
        for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + line;
        return text;
    };
    // The height of n lines: a line's padding, and room for a horizontal
    // scroll bar when a line is wider than the box.
    auto tall = [this](int n, bool sideways) { return 20 - 14 + n * 14 + (sideways ? m.scrollbar : 0); };
    // A height of 0 marks a case whose height is not written out; the loop then checks it against
    // the room. A room of 0 means no limit.
    struct Case {
        std::string text;
        float room;
        float height;
    };
    const Case cases[] = {
        {"", 0, tall(1, false)},
        {lines(5, "short"), 0, tall(5, false)},
        {lines(5, std::string(200, 'x')), 0, tall(5, true)},
        // A line as wide as the box fits; one character more needs the bar.
        {"short\n" + std::string(10, 'x') + "\nshort", 0, tall(3, false)},
        {"short\n" + std::string(11, 'x') + "\nshort", 0, tall(3, true)},
        {lines(1000, "short"), 0, tall(1000, false)},
        // As many whole lines as the room leaves, not fewer.
        {lines(1000, "short"), 300, 0},
        {lines(1000, std::string(200, 'x')), 300, 0},
        // Never fewer than three, nor more than the text has.
        {lines(1000, "short"), 60, tall(3, false)},
        {lines(2, "short"), 60, tall(2, false)},
    };
    for (const Case& c : cases) {
        // Cuts the text so that a failure does not print a thousand lines.
        SCOPED_TRACE(c.text.substr(0, 12) + "... in " + std::to_string(c.room));
        text->set_text(c.text.c_str());
        m.room = c.room;
        layOut();
        EXPECT_EQ(box(text).w, width);
        EXPECT_EQ(layout.width, box(panel).w);
        EXPECT_EQ(box(panel).w, width + 2 * 8) << "the box sets the panel's width, whatever the text";
        if (c.height > 0) {
            EXPECT_EQ(box(text).h, c.height);
        } else {
            // Together the two checks fix the number of lines: the layout fits the room, and 14
            // more, one line of the font, would exceed it.
            EXPECT_LE(layout.height, c.room);
            EXPECT_GT(layout.height + 14, c.room) << "one more line would not fit";
        }
        EXPECT_GT(box(text).y, box(title).y);
    }
    // A box of four lines at most shows four.
    GLUI_TextBox* four = gui->add_textbox_to_panel(panel, 10, 4);
    four->set_text(lines(100, "short").c_str());
    // The last case left the room at 60. Lifting the limit makes sure that the four lines come
    // from the box's own maximum.
    m.room = 0;
    layOut();
    EXPECT_EQ(box(four).h, tall(4, false));
}

TEST_F(LayoutTest, WidthsAreMinimaAndFieldsLineUpTheirBoxes) {
    GLUI_Panel* panel = gui->add_panel("P");
    GLUI_EditText* shortLabel = gui->add_edittext_to_panel(panel, "X");
    GLUI_EditText* longLabel = gui->add_edittext_to_panel(panel, "Height");
    GLUI_EditText* noLabel = gui->add_edittext_to_panel(panel, "");
    GLUI_Button* button = gui->add_button_to_panel(panel, "A very long button text");
    GLUI_StaticText* cell = gui->add_statictext_to_panel(panel, "123");
    // Five pixels is less than any of these controls needs, so a width taken as exact would cut
    // their texts.
    for (GLUI_EditText* f : {shortLabel, longLabel, noLabel}) f->set_w(5);
    button->set_w(5);
    cell->set_w(2);
    layOut();
    // set_w is a minimum: each control still fits its text.
    EXPECT_GE(box(button).w, sevenPerChar("A very long button text"));
    EXPECT_EQ(box(cell).w, 21);
    // Fields below each other share the width of their widest label, six characters or 42 here,
    // even the one without a label, so their boxes start at the same place.
    EXPECT_EQ(layout.labelWidths.at(shortLabel), sevenPerChar("Height"));
    EXPECT_EQ(layout.labelWidths.at(noLabel), sevenPerChar("Height"));
    EXPECT_EQ(box(shortLabel).w, box(longLabel).w);
    cell->set_w(300);
    layOut();
    // Above the 21 pixels of its text, the set width decides.
    EXPECT_EQ(box(cell).w, 300);
}

// At scale 2, with a font twice as large, every box is twice the size and
// twice as far from the origin: paddings, gaps and the program's widths
// are logical pixels.
float fourteenPerChar(const std::string& s) { return 14.0f * s.size(); }

TEST_F(LayoutTest, AtScaleTwoEveryBoxIsTwiceAsLarge) {
    GLUI_Panel* panel = gui->add_panel("Panel");
    GLUI_RadioGroup* group = gui->add_radiogroup_to_panel(panel);
    gui->add_radiobutton_to_group(group, "One");
    gui->add_edittext_to_panel(panel, "Tx");
    gui->add_column_to_panel(panel, true);
    // Wider than its text needs, as is the 40 set for "-0.25" below (35), so the program's widths
    // decide these boxes and their scaling is tested too.
    gui->add_button_to_panel(panel, "Do")->set_w(100);
    gui->add_separator_to_panel(panel);
    GLUI_Rollout* rollout = gui->add_rollout_to_panel(panel, "Matrices", true);
    gui->add_statictext_to_panel(rollout, "-0.25")->set_w(40);
    layOut();
    // A copy, since the layout at scale 2 replaces the fixture's.
    const glui_detail::Layout single = layout;

    // The scale does not act on the font's metrics: they are passed already doubled, and applying
    // it to them again would give boxes four times as large.
    m.scale = 2;
    m.lineHeight *= 2;
    m.fontHeight *= 2;
    m.padding *= 2;
    m.checkWidth *= 2;
    m.textWidth = fourteenPerChar;
    layOut();
    ASSERT_EQ(layout.boxes.size(), single.boxes.size());
    // Both layouts come from the same tree, so a control's address finds its box in either.
    for (const auto& [control, b] : single.boxes) {
        const glui_detail::Box& d = layout.boxes.at(control);
        EXPECT_EQ(d.x, 2 * b.x) << control->get_name();
        EXPECT_EQ(d.y, 2 * b.y) << control->get_name();
        // A column's bar stays a line.
        EXPECT_EQ(d.w, control->state->kind == glui_detail::Kind::Column ? b.w : 2 * b.w) << control->get_name();
        EXPECT_EQ(d.h, 2 * b.h) << control->get_name();
    }
    EXPECT_EQ(layout.width, 2 * single.width);
    EXPECT_EQ(layout.height, 2 * single.height);
}

// The enabled state belongs to each control. A new control takes it from its parent when it is
// added; enabling or disabling a container later overwrites it in everything inside.
TEST(ControlTree, EnableAndDisableReachEverythingInside) {
    GLUI* gui = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    // Done before anything is added, so that the controls below start out disabled.
    gui->disable();
    GLUI_Panel* panel = gui->add_panel("P");
    GLUI_RadioGroup* group = gui->add_radiogroup_to_panel(panel);
    GLUI_RadioButton* radio = gui->add_radiobutton_to_group(group, "A");
    GLUI_Rollout* rollout = gui->add_rollout_to_panel(panel, "R", false);
    GLUI_Panel* inner = gui->add_panel_to_panel(rollout, "I");
    // An enabled panel inside a disabled rollout: its own state counts, and the text added to it
    // next is enabled although the containers further out are not.
    inner->enable();
    GLUI_StaticText* cell = gui->add_statictext_to_panel(inner, "0");
    GLUI_Button* button = gui->add_button_to_panel(panel, "B");
    // Added to a disabled panel: disabled; to an enabled one: enabled.
    EXPECT_FALSE(panel->is_enabled());
    EXPECT_FALSE(radio->is_enabled());
    EXPECT_FALSE(rollout->is_enabled());
    EXPECT_FALSE(button->is_enabled());
    EXPECT_TRUE(inner->is_enabled());
    EXPECT_TRUE(cell->is_enabled());

    button->enable();  // a single control changes alone
    EXPECT_TRUE(button->is_enabled());
    EXPECT_FALSE(radio->is_enabled());

    gui->enable();
    // The type is spelled out because the pointers are of different classes and no common type
    // could be deduced.
    for (GLUI_Control* c : std::initializer_list<GLUI_Control*>{panel, group, radio, rollout, inner, cell, button})
        EXPECT_TRUE(c->is_enabled());
    // Reaches two levels down, to the panel and its text, but not the button beside the rollout.
    rollout->disable();
    EXPECT_FALSE(inner->is_enabled());
    EXPECT_FALSE(cell->is_enabled());
    EXPECT_TRUE(button->is_enabled());
    gui->disable();
    EXPECT_FALSE(gui->get_main_panel()->is_enabled());
    EXPECT_FALSE(button->is_enabled());
    delete gui;
}

// Items are deleted by id but selected and read by index. The ids 1, 2, 3, 2 stand at indices 0 to
// 3, and the current item, index 2, is the one with id 3.
TEST(ControlTree, ListItemsAndTheCurrentOne) {
    GLUI* gui = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    GLUI_List* list = gui->add_list_to_panel(gui->get_main_panel());
    EXPECT_EQ(list->get_current_item(), -1);
    for (int id : {1, 2, 3, 2}) list->add_item(id, ("item " + std::to_string(id)).c_str());
    list->set_current_item(2);
    EXPECT_EQ(list->get_current_item(), 2);
    // Takes index 3 and not index 1, so the items before it keep their places.
    list->delete_item(2);  // the last with that id
    EXPECT_EQ(list->get_item_count(), 3);
    EXPECT_EQ(list->get_item_text(1), "item 2");
    EXPECT_EQ(list->get_current_item(), 2) << "the current item stays itself";
    // Index 0 goes, so the selected item moves from 2 to 1.
    list->delete_item(1);
    EXPECT_EQ(list->get_current_item(), 1) << "and moves up with it";
    list->delete_item(3);
    EXPECT_EQ(list->get_current_item(), -1) << "gone with its item";
    // An index out of range clears the selection, and reading its text below gives an empty
    // string.
    list->set_current_item(5);
    EXPECT_EQ(list->get_current_item(), -1) << "no such item";
    EXPECT_EQ(list->get_item_text(5), "");
    list->set_current_item(0);
    EXPECT_EQ(list->get_current_item(), 0);
    list->delete_all();
    EXPECT_EQ(list->get_item_count(), 0);
    EXPECT_EQ(list->get_current_item(), -1);
    delete gui;
}

TEST(ControlTree, ListItemsWrittenWhenAskedFor) {
    GLUI* gui = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    GLUI_List* list = gui->add_list_to_panel(gui->get_main_panel());
    list->add_item(1, "added");
    // Selects the added item, so that the loss of the selection in set_items can be seen.
    list->set_current_item(0);
    // Static, so the lambda can count without capturing anything.
    static int asked = 0;
    // The list gets a number of items and a function that writes the texts of a range on demand; a
    // million strings are not built up front.
    list->set_items(1000000, [](int first, int count, std::vector<std::string>& texts) {
        asked += count;
        texts.clear();
        for (int i = first; i < first + count; i++) texts.push_back("given " + std::to_string(i));
    });
    EXPECT_EQ(asked, 0) << "no text is written before it is needed";
    EXPECT_EQ(list->get_item_count(), 1000000);
    EXPECT_EQ(list->get_current_item(), -1) << "the added items are gone, and the current one with them";
    EXPECT_EQ(list->get_item_text(999999), "given 999999");
    EXPECT_EQ(list->get_item_text(1000000), "");
    // One item was asked for in total: reading index 999999 wrote that text alone, and index
    // 1000000, past the end, did not reach the function.
    EXPECT_EQ(asked, 1);
    list->set_current_item(999999);
    EXPECT_EQ(list->get_current_item(), 999999);
    list->add_item(7, "added again");
    EXPECT_EQ(list->get_item_count(), 1) << "an added item ends the given ones";
    EXPECT_EQ(list->get_item_text(0), "added again");
    EXPECT_EQ(list->get_current_item(), -1);
    delete gui;
}

TEST(ControlTree, TheCurrentItemIsOneOfTheItemsOrNone) {
    GLUI* gui = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    GLUI_List* list = gui->add_list_to_panel(gui->get_main_panel());
    for (int id : {1, 2, 3}) list->add_item(id, ("item " + std::to_string(id)).c_str());
    struct Case {
        int index;
        int current;
        const char* text;
    };
    const Case cases[] = {{-2, -1, ""}, {-1, -1, ""}, {0, 0, "item 1"}, {2, 2, "item 3"}, {3, -1, ""}, {4, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Starts from a valid selection, so that -1 afterwards shows an invalid index clearing it
        // and not just leaving it unset.
        list->set_current_item(1);
        list->set_current_item(c.index);
        EXPECT_EQ(list->get_current_item(), c.current);
        EXPECT_EQ(list->get_item_text(c.index), c.text);
    }
    // Taking out the item before the current one, the current one, and the
    // one after it.
    for (int gone : {0, 1, 2}) {
        SCOPED_TRACE(gone);
        list->delete_all();
        for (int id : {1, 2, 3}) list->add_item(id, ("item " + std::to_string(id)).c_str());
        list->set_current_item(1);
        // The ids start at 1 and the indices at 0, so the item at index gone has the id gone + 1.
        list->delete_item(gone + 1);
        // With index 1 selected: deleting index 0 moves it to 0, deleting itself leaves none,
        // deleting index 2 changes nothing.
        EXPECT_EQ(list->get_current_item(), gone == 1 ? -1 : gone == 0 ? 0 : 1);
    }
    delete gui;
}

TEST(ControlTree, RadioButtonsSideBySideCountOnlyTheButtons) {
    GLUI* gui = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    GLUI_RadioGroup* group = gui->add_radiogroup_to_panel(gui->get_main_panel());
    gui->add_radiobutton_to_group(group, "A");
    // The column becomes a child of the group between the two buttons; counted as one, it would
    // give B index 2.
    gui->add_column_to_panel(group, 0);
    GLUI_RadioButton* b = gui->add_radiobutton_to_group(group, "B");
    EXPECT_EQ(glui_detail::stateOf<glui_detail::RadioButtonState>(b).index, 1) << "the column is no choice";
    delete gui;
}

// A field or group with a live variable takes its first value from it and writes each set value
// back at once. The variables are locals of the test, so the window is deleted before they go out
// of scope.
TEST(ControlTree, ValuesWriteTheirLiveVariables) {
    GLUI* gui = glui_detail::newWindow(0, GLUI_SUBWINDOW_LEFT);
    float live = 3;
    int choice = 1;
    GLUI_EditText* field = gui->add_edittext_to_panel(gui->get_main_panel(), "F", GLUI_EDITTEXT_FLOAT, &live);
    GLUI_EditText* plain = gui->add_edittext_to_panel(gui->get_main_panel(), "G");
    GLUI_RadioGroup* group = gui->add_radiogroup_to_panel(gui->get_main_panel(), &choice);
    EXPECT_EQ(field->get_float_val(), 3);  // starts from its live variable
    EXPECT_EQ(plain->get_float_val(), 0);  // or from 0
    EXPECT_EQ(plain->get_text(), "0");
    EXPECT_EQ(group->get_int_val(), 1);
    field->set_float_val(0.001f);
    EXPECT_EQ(live, 0.001f);
    EXPECT_EQ(field->get_float_val(), 0.001f);
    EXPECT_EQ(field->get_text(), "0.001");
    group->set_int_val(2);
    EXPECT_EQ(choice, 2);
    delete gui;
}

}  // namespace
