// Reading the matrix in the real window, with the guides on: Composed's
// columns in the colours of the axes they are, the readout under it with
// the Euler order the student picks, and the Steps read either way.
#include <string>
#include <vector>

#include "glui/testing.h"
#include "reading/reading.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

// Two missing tints don't count as equal: a null on either side gives false, so a cell without a
// tint fails the check. Only the first three components are compared, and exactly, with no
// tolerance.
bool sameTint(const float* a, const float* b) { return a && b && a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The rows by index, which is step order, whichever way the list is drawn. Reversing the list must
// leave this result alone; where a row stands on the screen is read with itemRect instead.
std::vector<std::string> listRows() {
    std::vector<std::string> out;
    for (int i = 0; i < stepsList->get_item_count(); i++) out.push_back(stepsList->get_item_text(i));
    return out;
}

// The transformations panel's pixels as its last frame drew them.
std::vector<unsigned char> panelPixels() {
    // Without the pointer, whose hover would show wherever it was left.
    glui_testing::leave(transformationsPanel);
    // Settled first, so that the frame read below has no change still on its way.
    EXPECT_TRUE(glui_testing::settle());
    glui_testing::redraw(transformationsPanel);
    const glui_testing::Rect r = glui_testing::windowRect(transformationsPanel);
    // glReadPixels reads from the current window's context, so the panel has to be current here;
    // the main window is made current again before returning.
    glutSetWindow(transformationsPanel->get_glut_window_id());
    std::vector<unsigned char> px(static_cast<size_t>(r.w) * r.h * 3);
    glReadBuffer(GL_BACK);
    // GL pads each row to a multiple of 4 bytes by default. A panel 101 pixels wide has rows of
    // 303 bytes, which would be written 304 apart and run past the end of a buffer sized w * h *
    // 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.w, r.h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    glutSetWindow(mainWindow);
    return px;
}

// Steps go in through the panel's own fields and the guides through the menu's callback, so the
// tests cover the path from the input to the readouts' text. The helpers settle or wait before
// they return, and the tests can read the widgets straight after.
class ReadoutTest : public PanelsTest {
protected:
    static void guides(bool on) {
        glutSetWindow(mainWindow);
        menuCallback(on ? MENU_GUIDES_ON : MENU_GUIDES_OFF);
        EXPECT_TRUE(glui_testing::settle());
    }
    // Values fill x, y, z and angle in that order, four at most. A shorter list leaves the later
    // fields as they are: a Scale gives three and doesn't touch the angle.
    void step(const char* type, std::vector<const char*> values) {
        chooseTransform(type);
        GLUI_EditText* fields[4] = {txField, tyField, tzField, angleField};
        // Qualified because the parameter called type hides the function of that name.
        for (size_t i = 0; i < values.size(); i++) panels_test::type(fields[i], values[i]);
        doAndWait();
    }
    // A click as a user makes it, with the panel scrolled down to the control
    // where the window is too short for it.
    static void clickInView(GLUI_Control* c) {
        // The control's whole height has to lie within the panel's window; one cut off by an edge
        // counts as out of view.
        auto inWindow = [c] {
            const glui_testing::Rect r = glui_testing::rect(c), w = glui_testing::windowRect(transformationsPanel);
            return glui_testing::visible(c) && r.y >= w.y && r.y + r.h <= w.y + w.h;
        };
        // Scrolls down only, and far, so this serves controls near the panel's end. The panel
        // stays scrolled, and a test that needs the top again has to wheel back.
        if (!inWindow()) glui_testing::wheel(transformationsPanel->get_main_panel(), 1000);
        ASSERT_TRUE(glui_testing::settle());
        // A fatal failure leaves only this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(inWindow()) << c->get_name() << " is not on screen";
        glui_testing::click(c);
        ASSERT_TRUE(glui_testing::settle());
    }
};

TEST_F(ReadoutTest, ShownWithTheGuidesOnlyAndTheColumnsInTheAxesColours) {
    create();
    click(transformationsPanel, "Matrices");
    click(transformationsPanel, "Steps");
    for (GLUI_Control* c : std::vector<GLUI_Control*>{readoutPanel, stepsOrderText, stepsOrderButton})
        EXPECT_FALSE(c->is_visible()) << "shown without the guides";
    EXPECT_EQ(composedMatrixCells[0][0]->get_tint(), nullptr);
    guides(true);
    for (GLUI_Control* c : std::vector<GLUI_Control*>{readoutPanel, stepsOrderText, stepsOrderButton})
        EXPECT_TRUE(glui_testing::visible(c) || c->is_visible()) << c->get_name();
    // Both grids decay to a pointer to rows of four, so one loop takes either. The colour goes by
    // column, bottom row included: columns 0 to 2 are the axes, column 3 the position in the
    // solid's colour.
    for (GLUI_StaticText*(*cells)[4] : {composedMatrixCells, afterStepMatrixCells})
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++)
                EXPECT_TRUE(sameTint(cells[r][c]->get_tint(), c < 3 ? LOCAL_AXIS_COLOURS[c] : CURRENT_SOLID_COLOUR))
                    << "cell " << r << ", " << c;
    EXPECT_EQ(newMatrixCells[0][0]->get_tint(), nullptr) << "New is no solid's matrix";
    guides(false);
    for (GLUI_Control* c : std::vector<GLUI_Control*>{readoutPanel, stepsOrderText, stepsOrderButton})
        EXPECT_FALSE(c->is_visible());
    for (int c = 0; c < 4; c++) EXPECT_EQ(composedMatrixCells[1][c]->get_tint(), nullptr);
}

TEST_F(ReadoutTest, GuidesNoDrawsThePanelAsBeforeToThePixel) {
    create();
    step("Rotate", {"1", "2", "2", "30"});
    step("Scale", {"2", "1", "1"});
    click(transformationsPanel, "Matrices");
    click(transformationsPanel, "Steps");
    // Index 1 is step 2. With a step selected, its displays are part of the pixels compared.
    ASSERT_TRUE(glui_testing::clickItem(stepsList, 1));
    ASSERT_TRUE(glui_testing::settle());
    const std::vector<unsigned char> before = panelPixels();
    guides(true);
    ASSERT_NO_FATAL_FAILURE(clickInView(stepsOrderButton));
    EXPECT_TRUE(stepsList->is_reversed());
    // Shows that the comparison can tell the two apart; without it, the equality below could hold
    // for pixels that never change.
    EXPECT_TRUE(panelPixels() != before);
    // The list is still set to the other way here, so the last comparison also covers its return
    // to the usual order.
    guides(false);
    // Scrolled back to the top, where it was.
    glui_testing::wheel(transformationsPanel->get_main_panel(), -1000);
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_TRUE(panelPixels() == before) << "the guides left the panel changed";
}

TEST_F(ReadoutTest, TurnsStretchesAndMirrorsReadAsAStudentExpects) {
    // The axes and rotation entries are pieces to find in the text; euler is the whole text, empty
    // where there is no rotation to read. In the first case the scale acts last and doubles the
    // rotation's top row: x' becomes (1.76, 0.36, -0.30), of length 1.82, and is no longer square
    // to y'. In the second the scale acts first and only lengthens x' to 2, so the turn survives:
    // w is cos 15 = 0.97, and x is sin 15 / 3 = 0.09.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::vector<const char*>>> steps;
        std::vector<std::string> axes, rotation;
        std::string euler;
    } cases[] = {
        {"rotate, then scale along X",
         {{"Rotate", {"1", "2", "2", "30"}}, {"Scale", {"2", "1", "1"}}},
         {"x' 1.82", "y' 1.13", "z' 1.18", "x'y' 112.91", "sheared: not all at 90", "determinant 2"},
         {"no rotation: sheared"},
         ""},
        {"scale, then rotate",
         {{"Scale", {"2", "1", "1"}}, {"Rotate", {"1", "2", "2", "30"}}},
         {"x' 2", "y' 1", "z' 1", "x'y' 90", "y'z' 90", "z'x' 90", "determinant 2"},
         {"turn 30 about\n(0.33, 0.67, 0.67)", "quaternion (w, x, y, z)\n(0.97, 0.09, 0.17, 0.17)"},
         "X 13.73, Y 17.67, Z 22.4"},
        {"a mirror",
         {{"Scale", {"-1", "1", "1"}}},
         {"determinant -1: mirrored"},
         {"mirror x', then\nno turn"},
         "X 0, Y 0, Z 0"},
        {"flat",
         {{"Scale", {"1", "0", "1"}}},
         {"y' 0", "x'y' -", "determinant 0: flat"},
         {"no rotation: an axis\nhas no length"},
         ""},
        {"a quarter turn about Y",
         {{"Rotate", {"0", "1", "0", "90"}}},
         {"determinant 1"},
         {"turn 90 about\n(0, 1, 0)\nquaternion (w, x, y, z)\n(0.71, 0, 0.71, 0)"},
         "X 0, Y 90, Z 0\ngimbal lock"},
    };
    guides(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        create();
        // A click toggles the rollout, so clicking it when open would close it.
        if (!matricesRollout->is_open()) click(transformationsPanel, "Matrices");
        for (const auto& s : c.steps) step(s.first, s.second);
        for (const std::string& part : c.axes)
            EXPECT_NE(axesReadout->get_text().find(part), std::string::npos) << part << " in\n"
                                                                             << axesReadout->get_text();
        for (const std::string& part : c.rotation)
            EXPECT_NE(rotationReadout->get_text().find(part), std::string::npos) << part << " in\n"
                                                                                 << rotationReadout->get_text();
        EXPECT_EQ(eulerReadout->get_text(), c.euler);
    }
    // Undo takes the reading back with the matrix.
    undoAndWait();
    // The last case had a single step, so undoing it leaves the identity.
    EXPECT_EQ(rotationReadout->get_text(), "no turn\nquaternion (w, x, y, z)\n(1, 0, 0, 0)");
}

TEST_F(ReadoutTest, TheStudentPicksTheEulerOrder) {
    guides(true);
    create();
    click(transformationsPanel, "Matrices");
    step("Rotate", {"0", "1", "0", "90"});
    // One turn of 90 about Y, read three ways. The lock comes only where Y is the middle angle, as
    // in ZYX; as the first or last angle, 90 is harmless.
    const struct {
        int order;
        const char* euler;
    } cases[] = {
        {EULER_YXZ, "Y 90, X 0, Z 0"}, {EULER_ZYX, "Z 0, Y 90, X 0\ngimbal lock"}, {EULER_XZY, "X 0, Z 0, Y 90"}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(clickInView(control(transformationsPanel, eulerOrderName(c.order))));
        EXPECT_EQ(eulerOrder, c.order);
        EXPECT_EQ(eulerReadout->get_text(), c.euler) << eulerOrderName(c.order);
    }
    // The choice stays for the next solid.
    glui_testing::wheel(transformationsPanel->get_main_panel(), -1000);
    create();
    step("Rotate", {"1", "0", "0", "90"});
    // Still XZY, the last order picked above, though the solid is new.
    EXPECT_EQ(eulerReadout->get_text(), "X 90, Z 0, Y 0");
}

TEST_F(ReadoutTest, StepsReadTheOtherWayLastStepFirstWithTheirNumbers) {
    create();
    step("Rotate", {"0", "1", "0", "90"});
    step("Translate", {"5", "0", "0"});
    step("Scale", {"2", "1", "1"});
    click(transformationsPanel, "Steps");
    guides(true);
    EXPECT_EQ(stepsOrderText->get_text(), "step 1 acts first,\nin the world's axes");
    const std::vector<std::string> rows = listRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(stepsList->is_reversed());
    click(transformationsPanel, "Other way");
    EXPECT_EQ(stepsOrderText->get_text(), "the last step acts first,\nin the solid's own axes");
    // Compared by index, so this holds only if the reversal changes the drawing and not the items.
    EXPECT_EQ(listRows(), rows) << "the steps keep their numbers";
    EXPECT_TRUE(stepsList->is_reversed());
    // The top row is the last step, as the Code's first call is.
    EXPECT_LT(glui_testing::itemRect(stepsList, 2).y, glui_testing::itemRect(stepsList, 0).y);
    ASSERT_TRUE(glui_testing::clickItem(stepsList, 2));
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_EQ(afterStepDisplay->get_name(), "After step 3");
    // A Do's row comes in on top.
    chooseTransform("Translate");
    type(tyField, "1");
    click(transformationsPanel, "Do");
    // Waits for the row alone, so its place is checked as soon as it appears; the animation is
    // waited for afterwards, before the guides change.
    ASSERT_TRUE(stepUntil([] { return stepsList->get_item_count() == 4; }));
    EXPECT_LT(glui_testing::itemRect(stepsList, 3).y, glui_testing::itemRect(stepsList, 2).y);
    ASSERT_TRUE(stepUntil([] { return !animationRunning(); }));
    // Without the guides the rows read as they always have; with them again,
    // the way the student chose.
    guides(false);
    EXPECT_FALSE(stepsList->is_reversed());
    guides(true);
    EXPECT_TRUE(stepsList->is_reversed());
    click(transformationsPanel, "Other way");
    EXPECT_FALSE(stepsList->is_reversed());
    EXPECT_EQ(stepsOrderText->get_text(), "step 1 acts first,\nin the world's axes");
}

}  // namespace
}  // namespace panels_test
