// The rollout "Exercise": Start, Previous and Next, the status and the mark,
// the target's ghost, and every built-in solution replayed by the panels.
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exercises/exercises.h"
#include "persistence/persistence.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

// Parses the built-in text afresh instead of asking exerciseSet(), because useExercises can
// replace that set, and because the parameter range at the end of the tests needs the count while
// the tests are being registered, before a fixture exists.
std::size_t builtInCount() {
    std::vector<Exercise> set;
    unsigned long line = 0;
    readExercisesText(BUILT_IN_EXERCISES, set, line);
    return set.size();
}

// Nine significant digits are enough to bring any float back exactly: 1/3 becomes 0.333333343,
// which reads as the same float. With fewer, a typed step could differ from the exercise's in its
// last bits. The longest such text is well under 32 characters.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// The names in the working folder, sorted, each followed by a space.
std::string filesHere() {
    std::vector<std::string> names;
    // A folder that can't be opened gives an empty string, so a comparison with the expected names
    // then fails.
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    // readdir returns names in no particular order; sorting makes the result comparable with a
    // fixed string.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
}

// The tolerance is absolute and applies to each element: 3.0000005 equals 3, 3.00001 does not.
bool sameMatrix(const float a[16], const float b[16]) {
    for (int i = 0; i < 16; i++)
        if (std::fabs(a[i] - b[i]) > 1e-6f) return false;
    return true;
}

// Pixels of the view within 2 of a colour.
long pixelsOf(const float colour[3]) {
    // The panels have windows of their own, and GL reads from the current one, so the main window
    // must be made current first.
    glutSetWindow(mainWindow);
    const ViewPicture picture = readViewPicture();
    long n = 0;
    // Three values make a pixel; the bound on i + 2 leaves out an incomplete one at the end.
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        bool near = true;
        for (int c = 0; c < 3; c++) near = near && std::fabs(picture.rgb[i + c] - colour[c] * 255) < 2;
        n += near;
    }
    return n;
}

class ExerciseTest : public PanelsTest {
protected:
    // A user opens the rollout by its header.
    void open() {
        // A fatal assertion leaves only this helper, not the test that called it; callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        click(primitivesPanel, "Exercise");
        ASSERT_TRUE(exerciseRollout->is_open());
    }
    void start() { click(primitivesPanel, "Start"); }
    void next() { click(primitivesPanel, "Next"); }
    void previous() { click(primitivesPanel, "Previous"); }
    static std::string status() { return exerciseStatusText->get_text(); }
    static std::string mark() { return exerciseSolvedText->get_text(); }

    // A step as a user does it: its type, its fields typed, Do.
    void doStep(const Transformation& t) {
        ASSERT_NO_FATAL_FAILURE(fillStep(t));
        ASSERT_NO_FATAL_FAILURE(doAndWait());
    }
    // The same, its Do completed at once by a Shift+Ctrl click at the top
    // of the view, above the solids, as any pick completes a running
    // animation: no two seconds of frames.
    void doStepAtOnce(const Transformation& t) {
        ASSERT_NO_FATAL_FAILURE(fillStep(t));
        click(transformationsPanel, "Do");
        ASSERT_NO_FATAL_FAILURE(completeAtOnce());
    }
    void undoAtOnce() {
        click(transformationsPanel, "Undo");
        ASSERT_NO_FATAL_FAILURE(completeAtOnce());
    }
    void fillStep(const Transformation& t) {
        static const char* const TYPES[] = {"Translate", "Rotate", "Scale"};
        ASSERT_TRUE(t.type >= TRANSLATE && t.type <= SCALE);
        chooseTransform(TYPES[t.type - TRANSLATE]);
        type(txField, number(t.x));
        type(tyField, number(t.y));
        type(tzField, number(t.z));
        if (t.type == ROTATE) type(angleField, number(t.angle));
    }
    static void completeAtOnce() {
        ASSERT_TRUE(animationRunning()) << "the animation did not start";
        glutSetWindow(mainWindow);
        pick(glutGet(GLUT_WINDOW_WIDTH) / 2, 2);
        glui_testing::settle();
        ASSERT_FALSE(animationRunning());
    }

    // The ghost of exercise k's target, in the colour given.
    static void expectTargetGhost(std::size_t k, const float colour[3]) {
        // The expected matrix is composed from the exercise's own steps, so the ghost is compared
        // with the target itself and not with the user's solid. Only the matrix has a tolerance;
        // type, parameters and colour must be equal.
        const Exercise& e = exerciseSet()[k];
        float target[16];
        composedMatrix(e.solid, target);
        EXPECT_TRUE(targetGhost.shown);
        EXPECT_EQ(targetGhost.type, e.solid.type);
        for (int i = 0; i < 4; i++) EXPECT_EQ(targetGhost.params[i], e.solid.param(i));
        EXPECT_TRUE(sameMatrix(targetGhost.matrix, target));
        EXPECT_TRUE(std::equal(colour, colour + 3, targetGhost.colour));
    }

    // A Shift+Ctrl click on the world point, as the viewer gets it.
    static void pickAt(double x, double y, double z) {
        // Finds the window position under which the world point is drawn, then calls the viewer's
        // pick directly, without a mouse event. Settling afterwards lets the panels catch up
        // before a test reads them.
        int wx, wy;
        support::pointerAt(x, y, z, wx, wy);
        pick(wx, wy);
        glui_testing::settle();
    }
};

TEST_F(ExerciseTest, ClosedBelowFileAndNeverGreyed) {
    EXPECT_FALSE(atStartUp(exerciseRollout).open);
    EXPECT_TRUE(atStartUp(exerciseRollout).enabled);
    EXPECT_EQ(exerciseRollout->get_parent(), primitivesPanel->get_main_panel());
    const auto& top = primitivesPanel->get_main_panel()->children();
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top.back(), exerciseRollout) << "the last of the panel";
    EXPECT_EQ(top[top.size() - 2]->get_name(), "File") << "right below File";
    EXPECT_EQ(atStartUp(exerciseCountText).text, "Exercise 1 of " + std::to_string(builtInCount()));
    EXPECT_EQ(atStartUp(exerciseStatusText).text, "Not started");
    EXPECT_EQ(atStartUp(exerciseSolvedText).text, "");
    EXPECT_TRUE(atStartUp(exerciseStartButton).enabled);
    EXPECT_FALSE(atStartUp(exercisePreviousButton).enabled);
    EXPECT_TRUE(atStartUp(exerciseNextButton).enabled);
    EXPECT_FALSE(targetGhost.shown);
}

// An empty scene gets the exercise's solid, without steps, current; the
// target shows as a ghost in a colour of its own.
TEST_F(ExerciseTest, StartOnAnEmptySceneAddsTheSolidAndShowsTheTarget) {
    ASSERT_NO_FATAL_FAILURE(open());
    const Exercise& first = exerciseSet().at(0);
    EXPECT_NE(exerciseTaskText->get_text().find("Move the sphere to"), std::string::npos);
    // No pixel of this colour before Start means that what is counted later belongs to the ghost
    // and not to the background or axes.
    EXPECT_EQ(pixelsOf(TARGET_GHOST_COLOUR), 0);
    start();
    ASSERT_EQ(scene.size(), 1u);
    const Primitive* p = scene.currentPrimitive();
    EXPECT_EQ(p->type, first.solid.type);
    for (int i = 0; i < 4; i++) EXPECT_EQ(p->param(i), first.solid.param(i));
    EXPECT_TRUE(p->transformations.empty());
    EXPECT_TRUE(doButton->is_enabled()) << "as after Create";
    EXPECT_TRUE(deleteButton->is_enabled());
    EXPECT_EQ(status(), "Not matched");
    expectTargetGhost(0, TARGET_GHOST_COLOUR);
    // The bound only asks for a visible ghost; an exact count would depend on how the solid is
    // rasterised.
    EXPECT_GT(pixelsOf(TARGET_GHOST_COLOUR), 50);
    EXPECT_EQ(pixelsOf(MATCHED_GHOST_COLOUR), 0);

    // One step is enough here, since the first exercise is solved by a single translation by (3,
    // 0, 0).
    doStep(first.solid.transformations.front());
    EXPECT_EQ(status(), "Matched");
    expectTargetGhost(0, MATCHED_GHOST_COLOUR);
    EXPECT_EQ(pixelsOf(TARGET_GHOST_COLOUR), 0);
    EXPECT_GT(pixelsOf(MATCHED_GHOST_COLOUR), 50);
}

// The other solids stay, and a running Do is completed first, as for Create.
TEST_F(ExerciseTest, StartDuringADoCompletesItAndKeepsTheOtherSolids) {
    ASSERT_NO_FATAL_FAILURE(open());
    click(primitivesPanel, "Cube");
    create();
    type(txField, "2");
    // Clicks Do without waiting, unlike doStep, so that the animation is still running when Start
    // is pressed.
    click(transformationsPanel, "Do");
    ASSERT_NE(animMode, ANIM_NONE);
    start();
    ASSERT_EQ(scene.size(), 2u);
    EXPECT_EQ(scene.begin()->type, CUBE);
    ASSERT_EQ(scene.begin()->transformations.size(), 1u);
    EXPECT_EQ(describe(scene.begin()->transformations.front()), "1 (2, 0, 0) 0");
    EXPECT_EQ(scene.currentPrimitive()->type, SPHERE);
    EXPECT_FALSE(undoButton->is_enabled()) << "the new solid has no steps";
    EXPECT_TRUE(doButton->is_enabled());
    // Lets the timers already queued by the stopped Do run out. Only then does the step count
    // below show that none of them added the translation a second time.
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_EQ(animMode, ANIM_NONE);
    EXPECT_EQ(scene.begin()->transformations.size(), 1u) << "the stopped chain went on";
}

TEST_F(ExerciseTest, PreviousAndNextMoveHideTheGhostAndEndARunningDo) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::size_t n = exerciseSet().size();
    start();
    ASSERT_TRUE(targetGhost.shown);
    type(txField, "1");
    click(transformationsPanel, "Do");
    ASSERT_NE(animMode, ANIM_NONE);
    next();
    // Both outcomes are allowed because GLUT can't withdraw a timer: the mode may stay set, with a
    // stop requested, until the pending callback runs.
    EXPECT_TRUE(animMode == ANIM_NONE || animStopRequested) << "Next ends the animation";
    EXPECT_EQ(describeList(), std::vector<std::string>{"1 (1, 0, 0) 0"}) << "completed, as for Create";
    EXPECT_TRUE(undoButton->is_enabled());
    EXPECT_TRUE(doButton->is_enabled());
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_EQ(animMode, ANIM_NONE);
    EXPECT_EQ(describeList(), std::vector<std::string>{"1 (1, 0, 0) 0"}) << "the stopped chain went on";
    EXPECT_FALSE(targetGhost.shown);
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise 2 of " + std::to_string(n));
    EXPECT_NE(exerciseTaskText->get_text().find("teapot"), std::string::npos);
    EXPECT_TRUE(exercisePreviousButton->is_enabled());
    start();
    EXPECT_TRUE(targetGhost.shown);
    previous();
    EXPECT_FALSE(targetGhost.shown);
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise 1 of " + std::to_string(n));
    EXPECT_FALSE(exercisePreviousButton->is_enabled());
    // Previous has led back to exercise 1, so n - 1 presses reach exercise n, where Next must be
    // greyed.
    for (std::size_t k = 1; k < n; k++) next();
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise " + std::to_string(n) + " of " + std::to_string(n));
    EXPECT_FALSE(exerciseNextButton->is_enabled());
    EXPECT_TRUE(exercisePreviousButton->is_enabled());
}

// Every task is as wide and as tall as the others, and so is the mark, so
// that the panel keeps its width and the buttons stay put.
TEST_F(ExerciseTest, ThePanelKeepsItsWidthAndTheButtonsTheirPlaces) {
    ASSERT_NO_FATAL_FAILURE(open());
    const glui_testing::Rect panel = glui_testing::windowRect(primitivesPanel);
    const glui_testing::Rect startAt = glui_testing::rect(exerciseStartButton);
    const glui_testing::Rect nextAt = glui_testing::rect(exerciseNextButton);
    const glui_testing::Rect statusAt = glui_testing::rect(exerciseStatusText);
    // Compares with the places taken at exercise 1, before any Next, so a slow drift over several
    // exercises shows as well as a single jump.
    auto expectInPlace = [&](const std::string& when) {
        EXPECT_EQ(glui_testing::windowRect(primitivesPanel).w, panel.w) << when;
        EXPECT_EQ(glui_testing::rect(exerciseStartButton).y, startAt.y) << when;
        EXPECT_EQ(glui_testing::rect(exerciseStartButton).x, startAt.x) << when;
        EXPECT_EQ(glui_testing::rect(exerciseNextButton).y, nextAt.y) << when;
        EXPECT_EQ(glui_testing::rect(exerciseStatusText).y, statusAt.y) << when;
    };
    for (std::size_t k = 1; k < exerciseSet().size(); k++) {
        next();
        expectInPlace(exerciseCountText->get_text());
    }
    // The last one solved: its mark and "Matched".
    start();
    // The list holds the newest step first; going through it backwards does the steps in the order
    // that solves the exercise.
    for (auto t = exerciseSet().back().solid.transformations.rbegin();
         t != exerciseSet().back().solid.transformations.rend(); ++t)
        ASSERT_NO_FATAL_FAILURE(doStep(*t));
    ASSERT_EQ(status(), "Matched");
    ASSERT_EQ(mark(), "Solved");
    expectInPlace("solved");
}

// However the current solid gets there or away: steps of another route, a
// Create, a pick, Delete, Load, Undo; a mark for the run.
TEST_F(ExerciseTest, EveryRouteToTheTargetAndAwayFromItCounts) {
    ASSERT_NO_FATAL_FAILURE(open());
    start();
    doStep(Transformation(TRANSLATE, 1, 0, 0, 0));
    EXPECT_EQ(status(), "Not matched");
    EXPECT_EQ(mark(), "");
    doStep(Transformation(TRANSLATE, 2, 0, 0, 0));
    EXPECT_EQ(status(), "Matched") << "(1, 0, 0) and then (2, 0, 0) reach (3, 0, 0)";
    EXPECT_EQ(mark(), "Solved");
    create();
    EXPECT_EQ(status(), "Not matched") << "a new sphere at the origin is current";
    pickAt(3, 0, 0);
    EXPECT_EQ(status(), "Matched") << "picked";
    pickAt(0, 0, 0);
    EXPECT_EQ(status(), "Not matched");
    click(primitivesPanel, "Save");
    click(primitivesPanel, "Delete");
    EXPECT_EQ(status(), "Matched") << "Delete makes the oldest current";
    next();
    EXPECT_EQ(status(), "Not started");
    EXPECT_EQ(mark(), "");
    previous();
    EXPECT_EQ(status(), "Not started") << "until Start";
    EXPECT_EQ(mark(), "Solved") << "the mark lasts the run";
    start();
    EXPECT_EQ(status(), "Not matched") << "Start's new sphere is current";
    click(primitivesPanel, "Load");
    EXPECT_EQ(status(), "Not matched") << "Load makes the last of the file current";
    pickAt(3, 0, 0);
    EXPECT_EQ(status(), "Matched");
    undoAndWait();
    EXPECT_EQ(status(), "Not matched");
    EXPECT_EQ(mark(), "Solved");
}

// A move of a step in Steps, and its removal, change Composed, and so the
// status.
TEST_F(ExerciseTest, AMoveOfAStepCounts) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Five presses lead from exercise 1 to exercise 6; the task's text is checked next, so a
    // reordered set fails here and not in the steps below.
    for (int i = 0; i < 5; i++) next();
    ASSERT_NE(exerciseTaskText->get_text().find("then move it 4"), std::string::npos) << "turn, then move";
    start();
    // The right two steps in the wrong order: a move and a turn don't commute, so the composed
    // matrix differs from the target until they are swapped.
    doStep(Transformation(TRANSLATE, 4, 0, 0, 0));
    doStep(Transformation(ROTATE, 0, 0, 1, 90));
    EXPECT_EQ(status(), "Not matched") << "moved, then turned";
    click(transformationsPanel, "Steps");
    ASSERT_TRUE(stepsRollout->is_open());
    EXPECT_TRUE(glui_testing::clickItem(stepsList, 1));
    glui_testing::settle();
    click(transformationsPanel, "Earlier");
    EXPECT_EQ(status(), "Matched") << "the turn moved before the move";
    // The moved step is still the selected one, so Remove needs no new click in the list.
    click(transformationsPanel, "Remove");
    EXPECT_EQ(status(), "Not matched");
}

// Save and Load write and read what they did before, whatever was matched.
TEST_F(ExerciseTest, NothingOfExercisesGoesIntoTheFiles) {
    ASSERT_NO_FATAL_FAILURE(open());
    start();
    doStep(exerciseSet().at(0).solid.transformations.front());
    ASSERT_EQ(status(), "Matched");
    click(primitivesPanel, "Save");
    const std::string saved = readFile("data.save");
    EXPECT_EQ(saved,
              "1 8 1.000000 10.000000 10.000000 0.000000\n"
              "2 1 0.000000 3.000000 0.000000 0.000000\n");
    EXPECT_EQ(readFile("data.c").find("xercise"), std::string::npos);
    EXPECT_EQ(filesHere(), "data.c data.save exercises-done.txt ") << "and the record of the match";
    click(primitivesPanel, "Load");
    click(primitivesPanel, "Save");
    EXPECT_EQ(readFile("data.save"), saved);
}

// A teacher's file replaces the built-in set; the file start-up reads is
// the one of its working folder (the real-input cases read it there).
TEST_F(ExerciseTest, ATeachersExercises) {
    ASSERT_NO_FATAL_FAILURE(open());
    // A step's line holds the angle before x, y and z, whereas Transformation takes it last: "2 2
    // 90 1 0 0" is the turn done below as (1, 0, 0, 90). The oldest step comes first.
    writeFile("exercises.txt",
              "Lay the torus flat, 2 up.\n"
              "1 11 0.5 2 12 24\n"
              "2 2 90.000000 1.000000 0.000000 0.000000\n"
              "2 1 0.000000 0.000000 2.000000 0.000000\n");
    // Start-up is over by now, so the test reads the file and hands over the set itself.
    std::vector<Exercise> set;
    ASSERT_TRUE(readExercisesFile(set));
    useExercises(set);
    glui_testing::settle();
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise 1 of 1");
    EXPECT_NE(exerciseTaskText->get_text().find("Lay the torus"), std::string::npos);
    EXPECT_FALSE(exercisePreviousButton->is_enabled());
    EXPECT_FALSE(exerciseNextButton->is_enabled());
    start();
    const Primitive* p = scene.currentPrimitive();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, TORUS);
    EXPECT_EQ(p->param1, 0.5f);
    EXPECT_EQ(p->param4, 24);
    doStep(Transformation(ROTATE, 1, 0, 0, 90));
    EXPECT_EQ(status(), "Not matched");
    doStep(Transformation(TRANSLATE, 0, 2, 0, 0));
    EXPECT_EQ(status(), "Matched");
}

// GL's own matrices, against which Composed's display is read.
TEST_F(ExerciseTest, ComposedMatricesAsGLComposesThem) {
    // The lists cover no steps at all, a mix of types, axes that aren't of unit length with a turn
    // beyond 360 degrees, axes of zero or almost zero length, and a code without effect between
    // steps that have one.
    const std::vector<std::vector<Transformation>> lists = {
        {},
        {{TRANSLATE, 1.5f, -2, 3, 0}, {ROTATE, 1, 1, 1, 120}, {SCALE, 2, -1, 0.5f, 0}},
        {{ROTATE, 0, 0, -3, 30}, {ROTATE, 0, 2, 0, -45}, {ROTATE, 4, 0, 0, 400}},
        {{ROTATE, 0, 0, 0, 90}, {ROTATE, 5e-5f, 5e-5f, 0, 90}, {ROTATE, 0, 1e-6f, 0, 90}},
        {{ROTATE, 0.3f, -0.7f, 0.2f, 77}, {TRANSLATE, 0, 0, 4, 0}, {7, 1, 2, 3, 4}, {SCALE, 1, 3, 1, 0}},
    };
    glutSetWindow(mainWindow);
    glMatrixMode(GL_MODELVIEW);
    for (std::size_t i = 0; i < lists.size(); i++) {
        Primitive p(0, CUBE, 1, 0, 0, 0);
        for (const Transformation& t : lists[i]) p.addTransformation(t.type, t.x, t.y, t.z, t.angle);
        float ours[16], gl[16];
        composedMatrix(p, ours);
        // The push and pop leave the viewer's own matrix as it was. The identity is needed because
        // applyTransformations multiplies onto the current matrix.
        glPushMatrix();
        glLoadIdentity();
        p.applyTransformations();
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        glPopMatrix();
        for (int e = 0; e < 16; e++) EXPECT_NEAR(ours[e], gl[e], 1e-5) << "list " << i << ", element " << e;
    }
}

// Each built-in exercise's known solution, done by the panels as a user
// does it, matches; with its last step changed it does not. The Dos are
// completed at once but the first exercise's last, which plays to its end.
class BuiltInSolution : public ExerciseTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(BuiltInSolution, MatchesAndNotWithOneStepChanged) {
    const std::size_t k = GetParam();
    ASSERT_EQ(exerciseSet().size(), builtInCount());
    ASSERT_NO_FATAL_FAILURE(open());
    for (std::size_t i = 0; i < k; i++) next();
    ASSERT_EQ(exerciseCountText->get_text(),
              "Exercise " + std::to_string(k + 1) + " of " + std::to_string(builtInCount()));
    const Exercise& e = exerciseSet()[k];
    start();
    EXPECT_EQ(status(), "Not matched");
    // Oldest first, as they were done.
    const std::vector<Transformation> steps(e.solid.transformations.rbegin(), e.solid.transformations.rend());
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i + 1 < steps.size(); i++) ASSERT_NO_FATAL_FAILURE(doStepAtOnce(steps[i]));
    if (k == 0)
        ASSERT_NO_FATAL_FAILURE(doStep(steps.back()));
    else
        ASSERT_NO_FATAL_FAILURE(doStepAtOnce(steps.back()));
    EXPECT_EQ(status(), "Matched") << e.task;
    EXPECT_EQ(mark(), "Solved");
    expectTargetGhost(k, MATCHED_GHOST_COLOUR);

    ASSERT_NO_FATAL_FAILURE(undoAtOnce());
    EXPECT_EQ(status(), "Not matched") << e.task << ", its last step undone";
    EXPECT_EQ(mark(), "Solved") << "the mark stays";
    expectTargetGhost(k, TARGET_GHOST_COLOUR);
    Transformation changed = steps.back();
    if (changed.type == ROTATE)
        changed.angle += 30;
    else
        changed.x += 1;
    ASSERT_NO_FATAL_FAILURE(doStepAtOnce(changed));
    EXPECT_EQ(status(), "Not matched") << e.task << ", its last step changed";
}

// The range excludes its end, so the parameters run from 0 to the count less 1, and a new built-in
// exercise gets its case without a change here.
INSTANTIATE_TEST_SUITE_P(Exercises, BuiltInSolution, testing::Range<std::size_t>(0, builtInCount()));

}  // namespace
}  // namespace panels_test
