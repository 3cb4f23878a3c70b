// The Steps rollout in the real window: the list in the order done, a
// selected step's displays, ghost and Code mark, and moving steps.
#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "glui/testing.h"
#include "panels/internal.h"
#include "platform/platform.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

// The last column of a display, "x y z".
std::string lastColumn(GLUI_StaticText* cells[4][4]) {
    // The first three rows of column 3 are the translation part of the matrix, so this tells where
    // the origin ends up; the constant bottom row is left out.
    return cells[0][3]->get_text() + " " + cells[1][3]->get_text() + " " + cells[2][3]->get_text();
}

// The limits leave room for blending at the edge of a line. Blue keeps the two colours apart:
// magenta needs more than 200 and red less than 60, so no pixel counts as both.
bool magenta(const unsigned char c[3]) { return c[0] > 200 && c[1] < 110 && c[2] > 200; }
bool red(const unsigned char c[3]) { return c[0] > 200 && c[1] < 60 && c[2] < 60; }

// Whether a pixel within 2 of the world point's projection, in the frame
// display draws now, is of that colour.
bool colourNear(double x, double y, double z, bool (*colour)(const unsigned char[3])) {
    glutSetWindow(mainWindow);
    display();
    // Waits until the drawing is complete before pixels are read.
    glFinish();
    int wx, wy;
    support::projectToWindow(x, y, z, wx, wy);
    glReadBuffer(GL_BACK);
    // Packs rows without padding, to match the three bytes of c.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Looks at 25 pixels, since a thin line may be drawn a pixel or two beside the computed point.
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            unsigned char c[3];
            glReadPixels(wx + dx, wy + dy, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
            if (colour(c)) return true;
        }
    return false;
}

using Matrix = std::array<float, 16>;

// GL's matrix of steps last down to first, each found by its number and
// applied on its own, as a walk per product does it.
Matrix walked(const Primitive& p, std::size_t first, std::size_t last) {
    Matrix m;
    glMatrixOf(
        [&] {
            for (std::size_t k = last; k >= first; k--) p.step(k)->apply();
        },
        m.data());
    return m;
}

bool sameBits(const float* a, const Matrix& b) { return std::memcmp(a, b.data(), sizeof b) == 0; }

// Steps of every type at random, with values that GL treats apart: zero
// and negative zero, axes along one axis either way, axes too short to turn
// about, whole turns.
void addRandomSteps(int count) {
    std::mt19937 random(37);
    const float special[] = {0.0f, -0.0f, 1, -1, 1e-5f, 90, -45, 360, 0.5f};
    std::uniform_int_distribution<int> type(TRANSLATE, SCALE + 1), pick(0, 2 * std::size(special) - 1);
    std::uniform_real_distribution<float> value(-3, 3);
    auto any = [&] {
        const std::size_t i = static_cast<std::size_t>(pick(random));
        return i < std::size(special) ? special[i] : value(random);
    };
    for (int i = 0; i < count; i++) {
        const int t = type(random);
        const float x = any(), y = any(), z = any(), angle = any();
        // Scales near 1, so that the products stay finite.
        if (t == SCALE)
            scene.addTransformation(t, 1 + x / 8, 1 + y / 8, 1 + z / 8, 0);
        else
            scene.addTransformation(t == SCALE + 1 ? 7 : t, x, y, z, angle);
    }
}

class StepsTest : public PanelsTest {
public:
    // For the tables of cases.
    using PanelsTest::create;
    using PanelsTest::select;
    using PanelsTest::setFields;
    // Rotate 90 about Y, then Translate 5 along X, the rollout open.
    void rotateThenTranslate() {
        create();
        setFields("Rotate", {"0", "1", "0", "90"});
        doAndWait();
        setFields("Translate", {"5", "0", "0"});
        doAndWait();
        if (!stepsRollout->is_open()) click(transformationsPanel, "Steps");
        ASSERT_TRUE(stepsRollout->is_open());
    }
    void expectNoSelection() {
        EXPECT_EQ(stepsList->get_current_item(), -1);
        EXPECT_EQ(stepDisplay->get_name(), "Step");
        EXPECT_EQ(afterStepDisplay->get_name(), "After step");
        EXPECT_FALSE(stepGhost.shown);
        EXPECT_EQ(codeText->get_text().find("==> "), std::string::npos) << "no line marked";
        for (GLUI_Button* b : {earlierButton, laterButton, removeButton})
            EXPECT_FALSE(b->is_enabled()) << b->get_name();
    }
};

TEST_F(StepsTest, ClosedAndGreyedBelowCodeAtStartUp) {
    EXPECT_FALSE(atStartUp(stepsRollout).open);
    EXPECT_FALSE(atStartUp(stepsRollout).enabled);
    EXPECT_EQ(stepsRollout->get_parent(), codeRollout->get_parent());
    const auto& items = stepsRollout->get_parent()->children();
    EXPECT_EQ(std::find(items.begin(), items.end(), stepsRollout) - std::find(items.begin(), items.end(), codeRollout),
              1)
        << "right below Code";
    EXPECT_EQ(stepsList->get_item_count(), 0);
    for (GLUI_Button* b : {earlierButton, laterButton, removeButton}) EXPECT_FALSE(atStartUp(b).enabled);
    create();
    EXPECT_TRUE(stepsRollout->is_enabled()) << "enabled like Code";
}

// Swaps the two steps and follows the change through the list, the matrices, the Code text, the
// saved file and the picture, then swaps them back with Later.
TEST_F(StepsTest, EarlierSwapsTheOrderEverywhere) {
    rotateThenTranslate();
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Rotate 90 about (0, 1, 0)", "2  Translate (5, 0, 0)"}));
    // Rotating first leaves the origin where it is, and the translation then moves it to (5, 0,
    // 0).
    EXPECT_EQ(lastColumn(composedMatrixCells), "5 0 0");
    click(transformationsPanel, "Code");
    select(2);
    EXPECT_EQ(stepDisplay->get_name(), "Step 2");
    EXPECT_TRUE(codeText->get_text().find("==> glTranslatef(5.000,0.000,0.000);  /* step 2 */\n") != std::string::npos)
        << codeText->get_text();
    click(transformationsPanel, "Earlier");
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Translate (5, 0, 0)", "2  Rotate 90 about (0, 1, 0)"}));
    // Now the translation comes first and the rotation turns its result: 90 degrees about Y takes
    // (5, 0, 0) to (0, 0, -5).
    EXPECT_EQ(lastColumn(composedMatrixCells), "0 0 -5");
    EXPECT_EQ(stepsList->get_current_item(), 0) << "the moved step stays selected";
    EXPECT_EQ(stepDisplay->get_name(), "Step 1");
    EXPECT_EQ(rows(stepMatrixCells), (std::vector<std::string>{"1 0 0 5", "0 1 0 0", "0 0 1 0", "0 0 0 1"}));
    // Calls stand in the reverse of the order done, so step 2 is above step 1. The mark takes the
    // place of the line's four leading spaces, which keeps the calls aligned.
    EXPECT_EQ(codeText->get_text(),
              "  /* the call nearest the solid acts first */\n"
              "  glPushMatrix();\n"
              "    glRotatef (90.000,0.000,1.000,0.000);  /* step 2 */\n"
              "==> glTranslatef(5.000,0.000,0.000);  /* step 1 */\n"
              "    glutSolidSphere(1.000,10,10);\n"
              "  glPopMatrix();");
    EXPECT_FALSE(earlierButton->is_enabled()) << "on step 1";
    EXPECT_TRUE(laterButton->is_enabled());
    click(primitivesPanel, "Save");
    // The file keeps the steps in the order done, the reverse of the calls in the Code text: the
    // translation's record now comes before the rotation's.
    EXPECT_EQ(readFile("data.save"),
              "1 8 1.000000 10.000000 10.000000 0.000000\n"
              "2 1 0.000000 5.000000 0.000000 0.000000\n"
              "2 2 90.000000 0.000000 1.000000 0.000000\n");
    // The picture: the solid at (0, 0, -5), nothing left at (5, 0, 0).
    select(1);
    // Step 1 was the selected one, so that click cleared the selection. Without a ghost in the
    // picture, the pixels read below can only tell about the solid itself.
    ASSERT_FALSE(stepGhost.shown);
    glutSetWindow(mainWindow);
    display();
    glFinish();
    // Whether the pixel at the projected point is bright enough in all three channels to belong to
    // the lit solid.
    auto lit = [](double x, double y, double z) {
        int wx, wy;
        support::projectToWindow(x, y, z, wx, wy);
        unsigned char c[3];
        glReadPixels(wx, wy, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
        return c[0] > 100 && c[1] > 100 && c[2] > 60;
    };
    EXPECT_TRUE(lit(0, 0, -5));
    // The point is half a unit above the old centre, so it would be inside the sphere of radius 1
    // if that still stood there.
    EXPECT_FALSE(lit(5, 0.5, 0));
    // Later puts it back.
    select(1);
    click(transformationsPanel, "Later");
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Rotate 90 about (0, 1, 0)", "2  Translate (5, 0, 0)"}));
    EXPECT_EQ(lastColumn(composedMatrixCells), "5 0 0");
    // The selection follows the moved step again, from item 0 to item 1.
    EXPECT_EQ(stepsList->get_current_item(), 1);
    EXPECT_FALSE(laterButton->is_enabled()) << "on the last step";
    EXPECT_TRUE(earlierButton->is_enabled());
}

TEST_F(StepsTest, AfterStepIsTheProductUpToItAndTheGhostStandsThere) {
    rotateThenTranslate();
    // No magenta here before a step is selected, so finding it later is the ghost's doing.
    EXPECT_FALSE(colourNear(0, 1, 0, magenta));
    select(1);
    EXPECT_EQ(afterStepDisplay->get_name(), "After step 1");
    // numpy: the rotation of 90 degrees about y.
    const std::vector<std::string> rotation = {"0 0 1 0", "0 1 0 0", "-1 0 0 0", "0 0 0 1"};
    // After the first step the product has only one factor, so both displays show the same matrix.
    EXPECT_EQ(rows(afterStepMatrixCells), rotation);
    EXPECT_EQ(rows(stepMatrixCells), rotation);
    ASSERT_TRUE(stepGhost.shown);
    EXPECT_EQ(stepGhost.type, SPHERE);
    // The sphere of radius 1 stands at the origin after step 1: its ghost's
    // meridians meet at (0, 1, 0); the solid itself is at (5, 0, 0).
    EXPECT_TRUE(colourNear(0, 1, 0, magenta));
    // This would be the top of a ghost standing at the solid itself, which is where only step 2's
    // ghost belongs.
    EXPECT_FALSE(colourNear(5, 1, 0, magenta));
    select(2);
    // The translation multiplies from the left, so the rotation part is unchanged and the 5
    // appears in the last column.
    EXPECT_EQ(rows(afterStepMatrixCells), (std::vector<std::string>{"0 0 1 5", "0 1 0 0", "-1 0 0 0", "0 0 0 1"}));
    EXPECT_EQ(rows(afterStepMatrixCells), rows(composedMatrixCells)) << "after the last step: Composed";
    EXPECT_TRUE(colourNear(5, 1, 0, magenta));
    // With Local axes on, the ghost has its own: step 1's X axis ends at
    // (0, 0, -2), over the world's blue Z axis.
    select(1);
    // The point lies beyond the sphere's surface at 1 and before the axis end at 2, so red there
    // can only come from the ghost's X axis, which is not drawn yet.
    EXPECT_FALSE(colourNear(0, 0, -1.5, red));
    // Setting the variable is enough, because colourNear draws a new frame before it reads the
    // pixels.
    showLocalAxes = 1;
    EXPECT_TRUE(colourNear(0, 0, -1.5, red));
    select(1);
    EXPECT_FALSE(stepGhost.shown) << "a second click clears the selection";
    EXPECT_FALSE(colourNear(0, 0, -1.5, red));
}

// Removes the translation from between a rotation and a scaling. The scaling moves up to number 2,
// and Undo must then take it, as the last step left, and not the rotation.
TEST_F(StepsTest, RemoveTakesOutAMiddleStepAndUndoStillTakesTheLast) {
    rotateThenTranslate();
    setFields("Scale", {"2", "1", "1"});
    doAndWait();
    ASSERT_EQ(stepRows().size(), 3u);
    EXPECT_EQ(stepRows()[2], "3  Scale (2, 1, 1)");
    select(2);
    EXPECT_TRUE(earlierButton->is_enabled());
    EXPECT_TRUE(laterButton->is_enabled());
    click(transformationsPanel, "Remove");
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Rotate 90 about (0, 1, 0)", "2  Scale (2, 1, 1)"}));
    expectNoSelection();
    // Neither a rotation nor a scaling moves the origin, so the column is zero once the
    // translation is gone.
    EXPECT_EQ(lastColumn(composedMatrixCells), "0 0 0");
    undoAndWait();
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Rotate 90 about (0, 1, 0)"}));
    select(1);
    // Removing the only step must leave the same state as undoing it: an empty list, Undo greyed
    // and the identity.
    click(transformationsPanel, "Remove");
    EXPECT_EQ(stepsList->get_item_count(), 0);
    EXPECT_FALSE(undoButton->is_enabled()) << "nothing left to undo";
    EXPECT_EQ(rows(composedMatrixCells), IDENTITY_ROWS);
}

TEST_F(StepsTest, SelectionIsClearedByASecondClickAnotherSolidLoadDeleteAndAnEmptyScene) {
    struct Case {
        const char* name;
        // A plain function pointer will do, as the lambdas capture nothing; they get the fixture
        // as an argument to reach its methods.
        void (*act)(StepsTest&);
    };
    const Case cases[] = {
        {"a second click", [](StepsTest& t) { t.select(2); }},
        {"Create", [](StepsTest& t) { t.create(); }},
        {"a pick of another solid",
         [](StepsTest&) {
             glutSetWindow(mainWindow);
             int wx, wy;
             support::pointerAt(0, 0, 0, wx, wy);
             pick(wx, wy);
             ASSERT_TRUE(glui_testing::settle());
             // The solid at the origin is the first in the scene, while the second was current. If
             // the click missed, the selection could stay for that reason alone, so the pick is
             // checked first.
             ASSERT_TRUE(scene.isCurrent(*scene.begin())) << "the pick missed";
         }},
        {"Load", [](StepsTest&) { click(primitivesPanel, "Load"); }},
        {"Delete", [](StepsTest&) { click(primitivesPanel, "Delete"); }},
        {"closing Steps",
         [](StepsTest&) {
             click(transformationsPanel, "Steps");
             EXPECT_EQ(stepsList->get_item_count(), 0) << "no rows while nobody reads them";
         }},
    };
    // A solid at the origin, in the pick's way, and a second one, current,
    // rotated and moved away.
    writeFile("data.save", "1 8 1 10 10 0\n1 8 1 10 10 0\n2 2 90 0 1 0\n2 1 0 5 0 0\n");
    // The rollouts are greyed while the scene is empty, so there must be a solid before Code can
    // be opened. The first Load below replaces it.
    create();
    click(transformationsPanel, "Code");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!stepsRollout->is_open()) click(transformationsPanel, "Steps");
        // Loading in every round undoes what the case before did to the scene: the second solid is
        // current again, with its two steps.
        click(primitivesPanel, "Load");
        ASSERT_EQ(stepsList->get_item_count(), 2);
        select(2);
        // The ghost and the mark must be there before the action, or the check that they are gone
        // would prove nothing.
        ASSERT_TRUE(stepGhost.shown);
        ASSERT_NE(codeText->get_text().find("==> "), std::string::npos);
        c.act(*this);
        expectNoSelection();
    }
    // The last case closed the rollout, so it is opened again here.
    click(transformationsPanel, "Steps");
    click(primitivesPanel, "Load");
    select(1);
    click(primitivesPanel, "Delete");
    // The first Delete makes the remaining solid current; the second leaves the scene empty.
    click(primitivesPanel, "Delete");
    ASSERT_TRUE(scene.empty());
    expectNoSelection();
    EXPECT_EQ(stepsList->get_item_count(), 0);
    EXPECT_FALSE(stepsRollout->is_enabled());
    // Undo of the selected last step clears it; Save and Do keep it.
    click(primitivesPanel, "Load");
    select(2);
    click(primitivesPanel, "Save");
    EXPECT_EQ(stepsList->get_current_item(), 1);
    doAndWait();
    EXPECT_EQ(stepsList->get_current_item(), 1);
    EXPECT_EQ(stepsList->get_item_count(), 3);
    // Takes the third step, which the Do above added, so the selected second step is untouched.
    // The next Undo takes the selected step itself, and the selection goes with it.
    undoAndWait();
    EXPECT_EQ(stepsList->get_current_item(), 1);
    undoAndWait();
    expectNoSelection();
}

TEST_F(StepsTest, ARunningDoOrUndoShowsItsRowWithThePartialValuesAndGreysTheButtons) {
    rotateThenTranslate();
    select(2);
    ASSERT_TRUE(earlierButton->is_enabled());
    // As in the program: late steps run back to back, and every pass of the
    // loop ends on a step whose row is shown.
    lateStepsInPassesOfTheirOwn = false;
    setFields("Scale", {"3", "1", "1"});
    for (GLUI_Button* button : {doButton, undoButton}) {
        SCOPED_TRACE(button->get_name());
        const std::vector<std::string> composed = rows(composedMatrixCells);
        glui_testing::click(button);
        ASSERT_TRUE(stepUntil([] { return animationRunning(); }));
        int passes = 0;
        ASSERT_TRUE(stepUntil([&] {
            if (!animationRunning()) return true;
            if (stepsList->get_item_count() == 3) {
                passes++;
                EXPECT_EQ(
                    stepRows()[2],
                    "3  Scale (" + formatMatrixValue(scene.currentPrimitive()->transformations.front().x) + ", 1, 1)");
            }
            for (GLUI_Button* b : {earlierButton, laterButton, removeButton}) EXPECT_FALSE(b->is_enabled());
            EXPECT_EQ(rows(composedMatrixCells), composed) << "Composed refreshes at the end";
            return false;
        }));
        EXPECT_GT(passes, 5);
        glui_testing::settle();
        EXPECT_TRUE(earlierButton->is_enabled()) << "given back at the end";
        EXPECT_EQ(stepsList->get_current_item(), 1) << "the selection stays";
    }
    EXPECT_EQ(stepRows().size(), 2u);
}

TEST_F(StepsTest, ALongListScrollsInABoxThatFitsTheWindowAndKeepsTheWidth) {
    create();
    click(transformationsPanel, "Steps");
    const int narrow = glui_testing::windowRect(transformationsPanel).w;
    // A hundred steps from a file, the last one long.
    std::string records = "1 8 1 10 10 0\n";
    for (int i = 0; i < 99; i++) records += "2 1 0 " + std::to_string(i) + " 0 0\n";
    records += "2 1 0 123456789 -987654321 123456789\n";
    writeFile("data.save", records);
    click(primitivesPanel, "Load");
    ASSERT_EQ(stepsList->get_item_count(), 100);
    const glui_testing::Rect window = glui_testing::windowRect(transformationsPanel);
    EXPECT_EQ(window.w, narrow) << "a long row does not widen the panel";
    const glui_testing::Rect box = glui_testing::rect(stepsList);
    const glui_testing::Rect below = glui_testing::rect(afterStepDisplay);
    EXPECT_LE(below.y + below.h, window.y + window.h) << "all of the rollout is in the window";
    EXPECT_GE(box.h, 3 * 15);
    EXPECT_GT(glui_testing::itemRect(stepsList, 0).w, 0);
    EXPECT_EQ(glui_testing::itemRect(stepsList, 99).w, 0) << "the last row is scrolled out of view";
    for (int i = 0; i < 200 && glui_testing::itemRect(stepsList, 99).w == 0; i++) {
        glui_testing::wheel(stepsList, 3);
        glui_testing::settle();
    }
    EXPECT_GT(glui_testing::itemRect(stepsList, 99).w, 0) << "the wheel scrolls to the end";
    EXPECT_EQ(glui_testing::itemRect(stepsList, 0).w, 0);
    select(100);
    EXPECT_EQ(stepsList->get_current_item(), 99);
    // The Code box brings the marked call into view: step 1's is the last
    // call, step 100's the first.
    click(transformationsPanel, "Code");
    ASSERT_TRUE(glui_testing::visible(codeText));
    EXPECT_EQ(glui_testing::scroll(codeText).y, 0);
    // The list's box is shorter now: its rows are scrolled to with the wheel.
    auto reach = [](int index) {
        for (int i = 0; i < 300 && glui_testing::itemRect(stepsList, index).w == 0; i++) {
            glui_testing::wheel(stepsList, index > 50 ? 3 : -3);
            glui_testing::settle();
        }
    };
    reach(0);
    select(1);
    EXPECT_GE(glui_testing::scroll(codeText).y, glui_testing::scroll(codeText).maxY - 30) << "near the end of the text";
    reach(99);
    select(100);
    EXPECT_LT(glui_testing::scroll(codeText).y, 40) << "back near its top";
    click(transformationsPanel, "Code");
    ASSERT_FALSE(codeRollout->is_open());
    // Without the selected step's fields, as when the box was measured.
    select(100);
    expectNoSelection();
    // A taller window gives the box more room.
    glutSetWindow(mainWindow);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glutReshapeWindow(glutGet(GLUT_WINDOW_WIDTH), height + 200);
    // The panel is laid out again once its subwindow has its new size.
    EXPECT_TRUE(stepUntil([&] { return glui_testing::rect(stepsList).h > box.h + 180; }, 10000));
    glui_testing::settle();
    EXPECT_NEAR(glui_testing::rect(stepsList).h, box.h + 200, 20);
}

// Composed and "After step" of one change, computed together, against
// a walk per product; directly and through the rollout.
void expectGLsOwnProducts(StepsTest& test) {
    test.create();
    addRandomSteps(300);
    // The step to edit, and the last.
    scene.addTransformation(ROTATE, 0, 0, 1, 30);
    scene.addTransformation(TRANSLATE, 1, 2, 3, 0);
    sceneChanged(SCENE_EDITED);
    const Primitive& p = *scene.currentPrimitive();
    const std::size_t n = p.stepCount();
    for (std::size_t k : {std::size_t{1}, std::size_t{2}, n / 2, n - 1, n}) {
        Matrix composed, upTo;
        composedAndUpTo(p, k, composed.data(), upTo.data());
        EXPECT_TRUE(sameBits(composed.data(), walked(p, 1, n))) << "Composed, with step " << k;
        EXPECT_TRUE(sameBits(upTo.data(), walked(p, 1, k))) << "after step " << k;
    }
    // Through the rollout: a click, then Earlier, Later and an edit, which
    // change the steps with one marked.
    click(transformationsPanel, "Steps");
    stepsList->show_item(static_cast<int>(n) - 2);
    glui_testing::settle();
    test.select(static_cast<int>(n) - 1);
    auto expectProducts = [&](std::size_t k, const char* after) {
        ASSERT_TRUE(stepGhost.shown) << after;
        EXPECT_TRUE(sameBits(stepGhost.matrix, walked(p, 1, k))) << after;
        EXPECT_EQ(afterStepDisplay->get_name(), "After step " + std::to_string(k)) << after;
        const Matrix composed = walked(p, 1, n);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++)
                EXPECT_EQ(composedMatrixCells[r][c]->get_text(), matrixCellText(composed[c * 4 + r])) << after;
    };
    expectProducts(n - 1, "the click");
    click(transformationsPanel, "Earlier");
    expectProducts(n - 2, "Earlier");
    click(transformationsPanel, "Later");
    expectProducts(n - 1, "Later");
    const float y = p.step(n - 1)->y;
    panels_test::type(stepFields[1], "0.25");
    ASSERT_NE(p.step(n - 1)->y, y) << "the edit took";
    expectProducts(n - 1, "the edit");
}

TEST_F(StepsTest, ComposedAndAfterStepAreGLsOwnProductsToTheBit) { expectGLsOwnProducts(*this); }

TEST_F(StepsTest, ComposedAndAfterStepOnTwoThreadsAreGLsOwnProductsToTheBit) {
#ifdef _WIN32
    GTEST_SKIP() << "one thread on Windows";
#endif
    ASSERT_TRUE(alongsideInOwnContext([] {}, [] {})) << "no second GL thread";
    struct From {
        std::size_t kept = stepsOnTwoThreadsFrom;
        From() { stepsOnTwoThreadsFrom = 1; }
        ~From() { stepsOnTwoThreadsFrom = kept; }
    } from;
    expectGLsOwnProducts(*this);
}

}  // namespace
}  // namespace panels_test
