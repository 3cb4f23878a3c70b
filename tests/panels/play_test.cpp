// Playing with the steps in the real window: a step changed in place, a
// turn or scaling about the solid's centre, Play, and whether two steps
// commute.
#include <cmath>

#include "glui/testing.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

// Where the current solid's own origin is: Composed's last column, from GL.
std::vector<float> centre() {
    const Primitive* p = scene.currentPrimitive();
    // GL calls go to the context of the current window, so the main window must be made current
    // before its matrix stack is touched.
    glutSetWindow(mainWindow);
    glMatrixMode(GL_MODELVIEW);
    // The push and the pop below leave the modelview matrix as it was, so measuring in the middle
    // of an animation doesn't disturb what is drawn next.
    glPushMatrix();
    glLoadIdentity();
    p->applyTransformations();
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    // GL stores matrices column by column, so elements 12 to 14 are the X, Y and Z of the last
    // column. After a lone Translate (5, 0, 0) this returns {5, 0, 0}.
    return {m[12], m[13], m[14]};
}

// Tests build a solid's steps through the panel, then compare the scene, the matrix cells and the
// steps list. The helpers use ASSERT, which returns from the helper only, so a test goes on after
// a failure inside one.
class PlayTest : public PanelsTest {
public:
    using PanelsTest::create;
    void openSteps() {
        // The click is made only when the rollout is closed, since a click on an open one would
        // close it.
        if (!stepsRollout->is_open()) click(transformationsPanel, "Steps");
        ASSERT_TRUE(stepsRollout->is_open());
    }
    // Steps the animation to its end; false if the solid's origin left
    // (5, 0, 0) at any of its steps.
    bool staysInPlace() {
        // Once false this stays false, so a single frame out of place fails the whole run even if
        // the solid comes back at the end.
        bool still = true;
        int steps = 0;
        // The condition doubles as the probe: each time it is evaluated it measures the centre
        // first and only then asks whether the animation has ended, so the final state is checked
        // too. EXPECT is used because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(stepUntil([&] {
            const std::vector<float> c = centre();
            still = still && std::fabs(c[0] - 5) < 1e-4f && std::fabs(c[1]) < 1e-4f && std::fabs(c[2]) < 1e-4f;
            steps++;
            return !animationRunning();
        }));
        // More than 5 probes are required, so that an animation which ended almost at once can't
        // pass for one that stayed in place.
        return still && steps > 5;
    }
    // Translate 5 along X, then a Do of Rotate 90 about Y about the centre.
    void turnAboutTheCentre() {
        create();
        setFields("Translate", {"5", "0", "0"});
        doAndWait();
        // The turn is only set up here. The caller clicks Do itself, so that it can watch the
        // animation from its start.
        setFields("Rotate", {"0", "1", "0", "90"});
        click(transformationsPanel, "Centre");
        ASSERT_EQ(aboutChoice, ABOUT_CENTRE);
    }
};

TEST_F(PlayTest, ASelectedStepChangesInPlaceAtOnce) {
    create();
    setFields("Rotate", {"0", "1", "0", "90"});
    doAndWait();
    openSteps();
    EXPECT_FALSE(stepEditPanel->is_visible()) << "no step selected, no fields";
    select(1);
    ASSERT_TRUE(stepEditPanel->is_visible());
    EXPECT_EQ(stepFields[3]->get_name(), "Angle");
    EXPECT_EQ(stepFields[3]->get_text(), "90");
    // Taken before the edit: if the count of armed timer steps is the same afterwards, the edit
    // armed no animation.
    const int armed = stepsArmed();
    type(stepFields[3], "45");
    // The callback has run: the scene and every view follow before a frame.
    EXPECT_EQ(describeList(), (std::vector<std::string>{"2 (0, 1, 0) 45"}));
    // The cosine and sine of 45 degrees are both 0.7071, shown as 0.71.
    EXPECT_EQ(rows(composedMatrixCells),
              (std::vector<std::string>{"0.71 0 0.71 0", "0 1 0 0", "-0.71 0 0.71 0", "0 0 0 1"}));
    EXPECT_EQ(stepDisplay->get_name(), "Step 1");
    // With a single step in the list, the matrix after step 1 must be the whole composed matrix.
    EXPECT_EQ(rows(afterStepMatrixCells), rows(composedMatrixCells));
    EXPECT_EQ(stepsList->get_item_text(0), "1  Rotate 45 about (0, 1, 0)");
    EXPECT_EQ(stepsArmed(), armed) << "no animation";
    EXPECT_FALSE(animationRunning());
    // A comma reads as the point, as in the panel's own fields.
    type(stepFields[3], "45,5");
    EXPECT_EQ(describeList(), (std::vector<std::string>{"2 (0, 1, 0) 45.5"}));
    click(primitivesPanel, "Save");
    // A step's record holds its type, its angle and then its three values, so the angle 45.5 comes
    // before the axis (0, 1, 0).
    EXPECT_EQ(readFile("data.save"),
              "1 8 1.000000 10.000000 10.000000 0.000000\n2 2 45.500000 0.000000 1.000000 0.000000\n");
}

TEST_F(PlayTest, FieldsAreLabelledAsThePanelsAndGreyedWhileAnimating) {
    create();
    setFields("Translate", {"1", "2", "3"});
    doAndWait();
    setFields("Scale", {"2", "1", "1"});
    doAndWait();
    openSteps();
    // A translation and a scaling use three fields and no angle, and each must bring its own
    // labels and values when the selection moves from one to the other.
    const struct {
        int step;
        std::vector<std::string> labels;
        std::vector<std::string> texts;
    } cases[] = {{1, {"Tx", "Ty", "Tz"}, {"1", "2", "3"}}, {2, {"Sx", "Sy", "Sz"}, {"2", "1", "1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        select(c.step);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(stepFields[i]->get_name(), c.labels[i]);
            EXPECT_EQ(stepFields[i]->get_text(), c.texts[i]);
        }
        EXPECT_FALSE(stepFields[3]->is_visible()) << "no angle";
        select(c.step);
    }
    select(1);
    // Clicked without waiting for the end, because the greyed state exists only while the
    // animation runs.
    click(transformationsPanel, "Do");
    ASSERT_TRUE(animationRunning());
    EXPECT_FALSE(stepFields[0]->is_enabled()) << "greyed while the Do runs";
    ASSERT_TRUE(stepUntil([] { return !animationRunning(); }));
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_TRUE(stepFields[0]->is_enabled());
}

TEST_F(PlayTest, ADragSidewaysActsAsASlider) {
    create();
    setFields("Rotate", {"0", "1", "0", "90"});
    doAndWait();
    openSteps();
    select(1);
    const glui_testing::Rect r = glui_testing::rect(stepFields[3]);
    // Distances are multiplied by the interface scale, so that the drag means 30 units on a scaled
    // display as well.
    const float scale = GLUI_Master.get_scale();
    const int y = r.y + r.h / 2, x = r.x + r.w / 2;
    const int armed = stepsArmed();
    glui_testing::drag(transformationsPanel, x, y, x + static_cast<int>(30 * scale), y);
    ASSERT_TRUE(glui_testing::settle());
    // A degree a pixel, committed as it goes, with no animation.
    EXPECT_EQ(describeList(), (std::vector<std::string>{"2 (0, 1, 0) 120"}));
    EXPECT_EQ(stepsArmed(), armed);
    EXPECT_FALSE(glui_testing::editing(transformationsPanel)) << "a drag does not type";
    // With Shift, a tenth as fast.
    glui_testing::drag(transformationsPanel, x, y, x - static_cast<int>(30 * scale), y, GLUT_ACTIVE_SHIFT);
    ASSERT_TRUE(glui_testing::settle());
    // 30 to the left at a tenth of the speed takes off 3 degrees: 120 - 3 = 117.
    EXPECT_EQ(describeList(), (std::vector<std::string>{"2 (0, 1, 0) 117"}));
    // A click without a drag types, as in every field.
    glui_testing::click(stepFields[0]);
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_TRUE(glui_testing::editing(transformationsPanel));
    glui_testing::typeKeys(transformationsPanel, "\x1b");
}

TEST_F(PlayTest, ATurnAboutTheCentreStaysInPlaceAsOneGroup) {
    turnAboutTheCentre();
    openSteps();
    // Clicked directly instead of through doAndWait, which would use up the animation that
    // staysInPlace has to watch.
    click(transformationsPanel, "Do");
    ASSERT_TRUE(animationRunning());
    EXPECT_TRUE(staysInPlace()) << "the solid turns where it stands";
    ASSERT_TRUE(glui_testing::settle());
    // Newest first: the move back, the turn, the move to the origin.
    EXPECT_EQ(describeList(),
              (std::vector<std::string>{"1 (5, 0, 0) 0", "2 (0, 1, 0) 90", "1 (-5, 0, 0) 0", "1 (5, 0, 0) 0"}));
    // These rows run oldest first, the reverse of describeList. The brackets join steps 2 to 4,
    // which one Do added, while step 1 stands alone.
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Translate (5, 0, 0)", "2 [ Translate (-5, 0, 0)",
                                                    "3 | Rotate 90 about (0, 1, 0)", "4 ] Translate (5, 0, 0)"}));
    // The solid's origin goes from 0 to 5, back to 0, stays there through the turn and returns to
    // 5. The last column is therefore (5, 0, 0), and the rest is the plain 90 degree turn about Y.
    EXPECT_EQ(rows(composedMatrixCells), (std::vector<std::string>{"0 0 1 5", "0 1 0 0", "-1 0 0 0", "0 0 0 1"}));
    // One comment over the three calls in the Code.
    click(transformationsPanel, "Code");
    // The text is read while the Code is showing; the second click on the same button puts the
    // panel back for the clicks that follow.
    const std::string code = codeText->get_text();
    click(transformationsPanel, "Code");
    // GL calls are written newest step first, so the call right after the comment is step 4, the
    // move back by +5, and not step 2, the move by -5.
    EXPECT_NE(code.find("    /* steps 2-4: turned about its centre */\n    glTranslatef(5.000"), std::string::npos)
        << code;
    // Saved as three ordinary records; loaded, three ordinary steps.
    click(primitivesPanel, "Save");
    // The records run oldest first and carry no mark of the group, which is why the rows after the
    // Load below have no brackets.
    EXPECT_EQ(readFile("data.save"),
              "1 8 1.000000 10.000000 10.000000 0.000000\n"
              "2 1 0.000000 5.000000 0.000000 0.000000\n"
              "2 1 0.000000 -5.000000 0.000000 0.000000\n"
              "2 2 90.000000 0.000000 1.000000 0.000000\n"
              "2 1 0.000000 5.000000 0.000000 0.000000\n");
    // Undo right after takes the three back, animated.
    click(transformationsPanel, "Undo");
    ASSERT_TRUE(animationRunning());
    EXPECT_TRUE(staysInPlace()) << "as it turns back";
    // One Undo removes all three steps of the group and leaves the first translation, which was a
    // Do of its own.
    EXPECT_EQ(describeList(), (std::vector<std::string>{"1 (5, 0, 0) 0"}));
    click(primitivesPanel, "Load");
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_EQ(stepRows(), (std::vector<std::string>{"1  Translate (5, 0, 0)", "2  Translate (-5, 0, 0)",
                                                    "3  Rotate 90 about (0, 1, 0)", "4  Translate (5, 0, 0)"}));
    // Now ordinary: Undo takes one step back.
    undoAndWait();
    // Four loaded steps less one leave three; a group that had survived the Load would have left
    // one.
    EXPECT_EQ(scene.currentPrimitive()->stepCount(), 3u);
}

TEST_F(PlayTest, AScalingAboutTheCentreAndOriginAsBefore) {
    create();
    setFields("Translate", {"0", "2", "0"});
    doAndWait();
    setFields("Scale", {"2", "2", "2"});
    // At start-up, "About" is "Origin": a scaling moves the solid away.
    EXPECT_EQ(aboutChoice, ABOUT_ORIGIN);
    doAndWait();
    // The scaling also acts on the earlier move, so the Y offset of 2 becomes 4.
    EXPECT_EQ(rows(composedMatrixCells), (std::vector<std::string>{"2 0 0 0", "0 2 0 4", "0 0 2 0", "0 0 0 1"}));
    click(transformationsPanel, "Centre");
    doAndWait();
    // The factors double again, from 2 to 4, but the Y offset stays 4 because the solid is scaled
    // where it stands.
    EXPECT_EQ(rows(composedMatrixCells), (std::vector<std::string>{"4 0 0 0", "0 4 0 4", "0 0 4 0", "0 0 0 1"}));
    // One translation, one scaling about the origin and three steps for the scaling about the
    // centre: 1 + 1 + 3 = 5.
    EXPECT_EQ(scene.currentPrimitive()->stepCount(), 5u);
    // A translation has nothing to move about: the choice is not there.
    chooseTransform("Translate");
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_FALSE(aboutPanel->is_visible());
    setFields("Translate", {"1", "0", "0"});
    doAndWait();
    // Centre was the last choice made, yet the translation adds one step and not three: 5 + 1 = 6.
    EXPECT_EQ(scene.currentPrimitive()->stepCount(), 6u);
}

TEST_F(PlayTest, PlayReplaysTheStepsAndEndsAsBefore) {
    create();
    setFields("Translate", {"3", "0", "0"});
    doAndWait();
    setFields("Rotate", {"0", "0", "1", "90"});
    doAndWait();
    setFields("Scale", {"1", "2", "1"});
    doAndWait();
    openSteps();
    // Play empties the list and builds it up again, so the steps, their rows and the matrix are
    // all kept here to compare with the end state.
    const std::vector<std::string> before = describeList(), rowsBefore = stepRows();
    const std::vector<std::string> composedBefore = rows(composedMatrixCells);
    const int armed = stepsArmed();
    // As the button does, with no timer run in between.
    callAsControl(stepsCallback, ID_PLAY);
    ASSERT_TRUE(animationRunning());
    EXPECT_FALSE(doButton->is_enabled());
    EXPECT_TRUE(describeList().empty()) << "from the identity";
    ASSERT_TRUE(stepUntil([] { return !animationRunning(); }));
    ASSERT_TRUE(glui_testing::settle());
    // Each step as its Do: 50 timer steps, 40 ms apart.
    EXPECT_EQ(stepsArmed() - armed, 150);
    EXPECT_EQ(describeList(), before);
    EXPECT_EQ(stepRows(), rowsBefore);
    EXPECT_EQ(rows(composedMatrixCells), composedBefore);
    EXPECT_TRUE(doButton->is_enabled());
}

TEST_F(PlayTest, AnyPressStopsPlayWithTheStepsWhole) {
    create();
    // Three steps, so that a press made when the list holds two comes before Play has finished.
    for (const char* x : {"1", "2", "3"}) {
        setFields("Translate", {x, "0", "0"});
        doAndWait();
    }
    openSteps();
    const std::vector<std::string> before = describeList();
    const struct {
        const char* name;
        std::function<void()> press;
    } presses[] = {
        {"the view", [] { glui_testing::clickMain(transformationsPanel); }},
        {"a panel's control", [] { glui_testing::click(glui_testing::find(transformationsPanel, "Scale")); }},
        {"a greyed control", [] { glui_testing::click(doButton); }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        // Chosen anew in each round, because the press on "Scale" in an earlier round changes the
        // transformation type.
        chooseTransform("Translate");
        click(transformationsPanel, "Play");
        ASSERT_TRUE(animationRunning());
        ASSERT_TRUE(stepUntil([] { return scene.currentPrimitive()->stepCount() == 2; }));
        p.press();
        // Checked before anything settles: the press itself must stop Play and put back the full
        // list, not some later timer step.
        EXPECT_FALSE(animationRunning());
        EXPECT_EQ(describeList(), before);
        ASSERT_TRUE(glui_testing::settle());
        // A timer already armed can't be taken back in GLUT, so the stopped chain's last step
        // still comes. Waiting for it shows that it leaves the restored list alone.
        ASSERT_TRUE(pendingStepsRan());
        EXPECT_EQ(describeList(), before) << "no Do from the press on the greyed Do";
    }
}

TEST_F(PlayTest, ALongListPlaysWithinTwentySeconds) {
    create();
    // Added straight to the scene, since 30 Dos would each have to be animated. sceneChanged then
    // brings the panels up to date.
    for (int i = 0; i < 30; i++) scene.addTransformation(TRANSLATE, 0.1f, 0, 0, 0);
    sceneChanged(SCENE_EDITED);
    openSteps();
    const int armed = stepsArmed();
    click(transformationsPanel, "Play");
    ASSERT_TRUE(stepUntil([] { return !animationRunning(); }));
    // 40 ms each: 20 s at most.
    EXPECT_LE(stepsArmed() - armed, 500);
    // At least one timer step for each step of the list, so none is skipped in the animation.
    EXPECT_GE(stepsArmed() - armed, 30);
    EXPECT_EQ(scene.currentPrimitive()->stepCount(), 30u);
}

TEST_F(PlayTest, SaysWhetherTheSelectedStepCommutesWithTheNext) {
    // Both answers are covered for mixed and for equal types. Moving by 5 and then doubling puts
    // the origin at 10, while doubling first leaves it at 5, so the order matters. Turns of 30 and
    // 60 about one axis make 90 either way.
    const struct {
        const char* name;
        const char* first;
        std::vector<const char*> a;
        const char* second;
        std::vector<const char*> b;
        const char* line;
    } cases[] = {
        {"translate then scale",
         "Translate",
         {"5", "0", "0"},
         "Scale",
         {"2", "2", "2"},
         "Steps 1 and 2 do not commute"},
        {"two translations", "Translate", {"5", "0", "0"}, "Translate", {"0", "1", "0"}, "Steps 1 and 2 commute"},
        {"turns about one axis",
         "Rotate",
         {"0", "0", "1", "30"},
         "Rotate",
         {"0", "0", "1", "60"},
         "Steps 1 and 2 commute"},
        {"turns about two axes",
         "Rotate",
         {"0", "0", "1", "90"},
         "Rotate",
         {"1", "0", "0", "90"},
         "Steps 1 and 2 do not commute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new solid for each case starts with an empty list, so the two steps are numbered 1 and
        // 2 every time.
        create();
        setFields(c.first, c.a);
        doAndWait();
        setFields(c.second, c.b);
        doAndWait();
        openSteps();
        select(1);
        EXPECT_TRUE(commuteText->is_visible());
        EXPECT_EQ(commuteText->get_text(), c.line);
        select(2);
        EXPECT_FALSE(commuteText->is_visible()) << "the last step has no next";
        select(2);
    }
}

TEST_F(PlayTest, NoTrailOfAnOldOrderStays) {
    create();
    // The trail is looked at with the guides on; they are turned off at the end so that later
    // tests don't inherit them.
    menuCallback(MENU_GUIDES_ON);
    setFields("Translate", {"5", "0", "0"});
    doAndWait();
    setFields("Rotate", {"0", "1", "0", "90"});
    doAndWait();
    openSteps();
    // The trail must exist first, or finding it empty after Later would prove nothing.
    ASSERT_FALSE(guideInput.trail.empty());
    select(1);
    click(transformationsPanel, "Later");
    EXPECT_TRUE(guideInput.trail.empty()) << "after Later";
    // The Undo runs an animation that leaves a trail again, which gives the edit below something
    // to clear.
    undoAndWait();
    ASSERT_FALSE(guideInput.trail.empty());
    select(1);
    // The edit changes a step in place, so a trail recorded with the old value would no longer fit
    // the steps.
    type(stepFields[1], "2");
    EXPECT_TRUE(guideInput.trail.empty()) << "after an edit";
    menuCallback(MENU_GUIDES_OFF);
}

}  // namespace
}  // namespace panels_test
