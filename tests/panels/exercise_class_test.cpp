// The Exercise rollout in class: hints, the record of what was solved, a
// stage cleared of earlier exercises, and a teacher's file read again.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "exercises/exercises.h"
#include "persistence/persistence.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

class ExerciseClass : public PanelsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PanelsTest::SetUp());
        click(primitivesPanel, "Exercise");
        ASSERT_TRUE(exerciseRollout->is_open());
    }
    void start() { click(primitivesPanel, "Start"); }
    void next() { click(primitivesPanel, "Next"); }
    void hint() { click(primitivesPanel, "Hint"); }
    static std::string status() { return exerciseStatusText->get_text(); }
    static std::string mark() { return exerciseSolvedText->get_text(); }

    // A step as a user does it: its type chosen, its fields typed, Do.
    void doStep(const char* kind, const char* x, const char* y, const char* z, const char* angle = nullptr) {
        chooseTransform(kind);
        type(txField, x);
        type(tyField, y);
        type(tzField, z);
        if (angle) type(angleField, angle);
        ASSERT_NO_FATAL_FAILURE(doAndWait());
    }

    // Reload pressed, with what it printed.
    std::string reload() {
        // A user scrolls the panel to it when a notice above pushes it down.
        if (exerciseNoticeText->is_visible()) {
            glui_testing::wheel(exerciseCountText, 20);
            glui_testing::settle();
        }
        testing::internal::CaptureStdout();
        click(primitivesPanel, "Reload");
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ExerciseClass, NotStartedUntilStartThenTwoHints) {
    next();  // the teapot turned 90 about Y
    EXPECT_EQ(status(), "Not started");
    EXPECT_FALSE(exerciseHintButton->is_enabled()) << "before Start";
    EXPECT_FALSE(exerciseHintText->is_visible());
    start();
    EXPECT_EQ(status(), "Not matched");
    // The primitives panel shows the solid Start made.
    EXPECT_EQ(primitiveType, 4) << "the Teapot's radio button";
    EXPECT_NE(control(primitivesPanel, "Size"), nullptr);
    EXPECT_EQ(paramField1->get_float_val(), 1);
    EXPECT_FALSE(paramField2->is_enabled());

    ASSERT_TRUE(exerciseHintButton->is_enabled());
    hint();
    EXPECT_TRUE(exerciseHintText->is_visible());
    EXPECT_EQ(exerciseHintText->get_text(), "Target:\n  0 0 1 0\n  0 1 0 0\n -1 0 0 0\n  0 0 0 1");
    EXPECT_TRUE(exerciseHintButton->is_enabled());
    hint();
    EXPECT_EQ(exerciseHintText->get_text(),
              "Target:\n  0 0 1 0\n  0 1 0 0\n -1 0 0 0\n  0 0 0 1\nFirst step: Rotate  \n90 about (0, 1, 0)");
    EXPECT_FALSE(exerciseHintButton->is_enabled()) << "no third hint";

    doStep("Rotate", "0", "1", "0", "90");
    EXPECT_EQ(status(), "Matched");
    EXPECT_EQ(mark(), "Solved with hints");
    EXPECT_EQ(readFile("exercises-done.txt"),
              "Exercise 2: Turn the teapot 90 degrees about Y.\nSolved with hints\n"
              "  1  Rotate 90 about (0, 1, 0)\n\n");
    // The hints stay with their exercise for the run.
    click(primitivesPanel, "Previous");
    EXPECT_FALSE(exerciseHintText->is_visible());
    next();
    EXPECT_TRUE(exerciseHintText->is_visible());
    EXPECT_EQ(mark(), "Solved with hints");
}

// Each match adds its entry, with the steps as Steps shows them, oldest
// first; the same match seen again adds none.
TEST_F(ExerciseClass, TheRecordOfTwoExercisesSolved) {
    start();
    doStep("Translate", "1", "0", "0");
    doStep("Translate", "2", "0", "0");
    EXPECT_EQ(status(), "Matched");
    EXPECT_EQ(mark(), "Solved");
    click(primitivesPanel, "Save");
    EXPECT_EQ(status(), "Matched");
    next();
    start();
    doStep("Rotate", "0", "0", "1", "90");
    doStep("Rotate", "0", "1", "0", "90");
    EXPECT_EQ(status(), "Not matched");
    undoAndWait();
    undoAndWait();
    doStep("Rotate", "0", "-1", "0", "-90");
    EXPECT_EQ(status(), "Matched");
    const std::string two =
        "Exercise 1: Move the sphere to (3, 0, 0).\nSolved\n"
        "  1  Translate (1, 0, 0)\n  2  Translate (2, 0, 0)\n\n"
        "Exercise 2: Turn the teapot 90 degrees about Y.\nSolved\n"
        "  1  Rotate -90 about (0, -1, 0)\n\n";
    EXPECT_EQ(readFile("exercises-done.txt"), two);
    click(primitivesPanel, "Create");
    EXPECT_EQ(status(), "Not matched");
    click(primitivesPanel, "Delete");
    EXPECT_EQ(status(), "Not matched") << "the sphere of exercise 1 is current";
    EXPECT_EQ(readFile("exercises-done.txt"), two);
    EXPECT_EQ(readFile("data.save"),
              "1 8 1.000000 10.000000 10.000000 0.000000\n"
              "2 1 0.000000 1.000000 0.000000 0.000000\n"
              "2 1 0.000000 2.000000 0.000000 0.000000\n")
        << "Save wrote the scene alone";
}

// Start puts earlier exercises' solids out of the way while they are as
// Start made them; nothing leaves the scene, and closing the rollout
// brings them back.
TEST_F(ExerciseClass, StartHidesUntouchedSolidsOfEarlierExercises) {
    click(primitivesPanel, "Cube");
    create();  // the student's own
    const int own = currentId();
    start();  // exercise 1's sphere, left as it is
    const int untouched = currentId();
    next();
    start();  // exercise 2's teapot, turned
    doStep("Rotate", "0", "1", "0", "45");
    next();
    start();  // exercise 3's cube
    const int third = currentId();
    EXPECT_EQ(scene.size(), 4u);
    EXPECT_EQ(hiddenSolids, std::vector<int>{untouched});
    for (const Primitive& p : scene) {
        EXPECT_EQ(isHidden(p), p.id == untouched) << "solid " << p.id;
        if (p.id == own) {
            EXPECT_TRUE(p.transformations.empty());
        }
    }
    EXPECT_EQ(currentId(), third);
    next();
    start();  // the third's cube is out of the way now, too
    EXPECT_EQ(hiddenSolids.size(), 2u);
    EXPECT_NE(std::find(hiddenSolids.begin(), hiddenSolids.end(), third), hiddenSolids.end());
    // Not drawn, not picked, but saved.
    click(primitivesPanel, "Save");
    const std::string saved = readFile("data.save");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 6) << "five solids, a step";
    click(primitivesPanel, "Exercise");
    ASSERT_FALSE(exerciseRollout->is_open());
    EXPECT_TRUE(hiddenSolids.empty()) << "back when the rollout closes";
    EXPECT_EQ(scene.size(), 5u);
}

// Delete makes an earlier solid current: it is seen again.
TEST_F(ExerciseClass, TheCurrentSolidIsNeverHidden) {
    start();
    const int sphere = currentId();
    next();
    start();
    ASSERT_EQ(hiddenSolids, std::vector<int>{sphere});
    click(primitivesPanel, "Delete");
    EXPECT_EQ(currentId(), sphere);
    EXPECT_TRUE(hiddenSolids.empty());
}

TEST_F(ExerciseClass, ARefusedFileSaysWhyAndReloadReadsTheMendedOne) {
    const std::string mended =
        "# Week 3: moves\n"
        "3 steps: the sphere to (1,5, 0, 0)\n"
        "1 8 1 10 10 0\n"
        "2 1 0 1,5 0 0\n"
        "\n"
        "-Z: the cube 2 down\n"
        "1 9 1 0 0 0\n"
        "2 1 0 0 -2 0\n";
    writeFile("exercises.txt", "# Week 3: moves\n1 8 1 10 10 0\n" + mended.substr(16));
    EXPECT_EQ(reload(), "exercises.txt line 2: a solid comes before any task; the built-in exercises stay\n");
    EXPECT_TRUE(exerciseNoticeText->is_visible());
    EXPECT_EQ(exerciseNoticeText->get_text(), "exercises.txt line  \n2: a solid comes\nbefore any task");
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise 1 of 13") << "the built-in set stays";

    writeFile("exercises.txt", mended);
    EXPECT_EQ(reload(), "");
    EXPECT_FALSE(exerciseNoticeText->is_visible());
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise 1 of 2");
    EXPECT_NE(exerciseTaskText->get_text().find("3 steps: the sphere"), std::string::npos);
    start();
    doStep("Translate", "1,5", "0", "0");
    EXPECT_EQ(status(), "Matched");
    next();
    EXPECT_NE(exerciseTaskText->get_text().find("-Z: the cube"), std::string::npos);

    remove("exercises.txt");
    EXPECT_EQ(reload(), "") << "no file: the built-in set, quietly";
    EXPECT_EQ(exerciseCountText->get_text(), "Exercise 1 of 13");
    EXPECT_EQ(status(), "Not started");
    EXPECT_EQ(mark(), "");
}

// What is seen matches: the cone spun about its own axis by half a turn
// of its ten slices stands in its ghost; half a slice shows, and so does a
// teapot turned about its own axis.
TEST_F(ExerciseClass, ASpinThatLeavesThePictureAsItIsMatches) {
    for (int i = 0; i < 10; i++) next();
    ASSERT_NE(exerciseTaskText->get_text().find("Stand the cone"), std::string::npos);
    start();
    doStep("Rotate", "0", "0", "1", "180");
    doStep("Rotate", "1", "0", "0", "90");
    doStep("Translate", "0", "3", "0");
    EXPECT_EQ(status(), "Matched");
    EXPECT_EQ(readFile("exercises-done.txt"),
              "Exercise 11: Stand the cone on its tip at (0, 2, 0).\nSolved\n"
              "  1  Rotate 180 about (0, 0, 1)\n  2  Rotate 90 about (1, 0, 0)\n  3  Translate (0, 3, 0)\n\n");
    start();
    doStep("Rotate", "0", "0", "1", "18");
    doStep("Rotate", "1", "0", "0", "90");
    doStep("Translate", "0", "3", "0");
    EXPECT_EQ(status(), "Not matched") << "half a slice";

    for (int i = 0; i < 9; i++) click(primitivesPanel, "Previous");
    ASSERT_NE(exerciseTaskText->get_text().find("Turn the teapot 90"), std::string::npos);
    start();
    doStep("Rotate", "0", "1", "0", "270");
    EXPECT_EQ(status(), "Not matched") << "the teapot turned 180 about its own axis beyond its target";
}

// A record that cannot be written says so in the rollout, and its entry
// is written with the next match once it can be.
TEST_F(ExerciseClass, ARecordThatCannotBeWrittenSaysSoAndLosesNothing) {
    ASSERT_EQ(mkdir("exercises-done.txt", 0755), 0);
    start();
    testing::internal::CaptureStdout();
    doStep("Translate", "3", "0", "0");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "File exercises-done.txt can not be read; it is left as it was\n");
    EXPECT_EQ(status(), "Matched");
    EXPECT_TRUE(exerciseNoticeText->is_visible());
    EXPECT_EQ(exerciseNoticeText->get_text(), "exercises-done.txt  \ncan not be saved: 1\nentry waits to be\nwritten.");
    ASSERT_EQ(rmdir("exercises-done.txt"), 0);
    next();
    start();
    doStep("Rotate", "0", "1", "0", "90");
    EXPECT_FALSE(exerciseNoticeText->is_visible());
    EXPECT_EQ(readFile("exercises-done.txt"),
              "Exercise 1: Move the sphere to (3, 0, 0).\nSolved\n  1  Translate (3, 0, 0)\n\n"
              "Exercise 2: Turn the teapot 90 degrees about Y.\nSolved\n  1  Rotate 90 about (0, 1, 0)\n\n");
}

}  // namespace
}  // namespace panels_test
