// Do and Undo with real GLUT timers in the real window.
#include "panels/internal.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

class AnimationTest : public PanelsTest {
protected:
    // Presses a button and steps until its callback has run, without letting
    // the loop run on, so that no step is missed.
    void press(GLUI_Button* button) {
        glui_testing::click(button);
        ASSERT_TRUE(stepUntil([] { return animMode != ANIM_NONE; })) << "no animation started";
    }
    // Steps until step k (1-based) has been done; the front then is its partial.
    std::string afterStep(int k) {
        EXPECT_TRUE(stepUntil([k] { return animStep >= k || animMode == ANIM_NONE; }));
        EXPECT_EQ(animStep, k) << "missed a step";
        return currentList().empty() ? "" : describe(currentList()[0]);
    }
    std::string afterLastStep() {
        EXPECT_TRUE(stepUntil([] { return animMode == ANIM_NONE; }));
        return currentList().empty() ? "" : describe(currentList()[0]);
    }
    void setRotation(const char* x, const char* y, const char* z, const char* a) {
        chooseTransform("Rotate");
        type(txField, x);
        type(tyField, y);
        type(tzField, z);
        type(angleField, a);
    }
};

struct DoCase {
    const char* type;
    std::vector<const char*> values;
    std::string step1, step25, step50;
};

TEST_F(AnimationTest, DoMovesLinearlyFromIdentityToTheFullTransformation) {
    const DoCase cases[] = {
        {"Translate", {"5", "0", "0"}, "1 (0.1, 0, 0) 0", "1 (2.5, 0, 0) 0", "1 (5, 0, 0) 0"},
        {"Rotate", {"0", "1", "0", "90"}, "2 (0, 1, 0) 1.8", "2 (0, 1, 0) 45", "2 (0, 1, 0) 90"},
        {"Scale", {"2", "2", "2"}, "3 (1.02, 1.02, 1.02) 0", "3 (1.5, 1.5, 1.5) 0", "3 (2, 2, 2) 0"},
    };
    for (const DoCase& c : cases) {
        SCOPED_TRACE(c.type);
        while (!scene.empty()) click(primitivesPanel, "Delete");
        create();
        if (std::string(c.type) != "Translate") chooseTransform("Translate");
        chooseTransform(c.type);
        GLUI_EditText* fields[4] = {txField, tyField, tzField, angleField};
        for (size_t i = 0; i < c.values.size(); i++) type(fields[i], c.values[i]);
        const std::vector<std::string> composedBefore = rows(composedMatrixCells);

        press(doButton);
        EXPECT_FALSE(doButton->is_enabled());
        EXPECT_FALSE(undoButton->is_enabled());
        EXPECT_TRUE(currentList().empty()) << "nothing changes before the first step";
        EXPECT_EQ(afterStep(1), c.step1);
        EXPECT_EQ(afterStep(25), c.step25);
        EXPECT_EQ(currentList().size(), 1u) << "one partial transformation in place of the full one";
        EXPECT_EQ(rows(composedMatrixCells), composedBefore) << "refreshed only by the last step";
        EXPECT_FALSE(doButton->is_enabled());
        EXPECT_EQ(afterLastStep(), c.step50);
        EXPECT_EQ(currentList().size(), 1u);
        EXPECT_EQ(animStep, 0);
        EXPECT_EQ(animStopRequested, 0);
        EXPECT_TRUE(doButton->is_enabled());
        EXPECT_TRUE(undoButton->is_enabled());
    }
    // The translation case again, for its Composed display.
    while (!scene.empty()) click(primitivesPanel, "Delete");
    create();
    chooseTransform("Translate");
    type(txField, "5");
    doAndWait();
    EXPECT_EQ(composedMatrixCells[0][3]->get_text(), "5");
}

TEST_F(AnimationTest, UndoTakesTheNewestBackAndSetsTheButtons) {
    create();
    type(txField, "1");
    doAndWait();
    setRotation("0", "1", "0", "90");
    doAndWait();
    ASSERT_EQ(currentList().size(), 2u);

    press(undoButton);
    EXPECT_FALSE(doButton->is_enabled());
    EXPECT_FALSE(undoButton->is_enabled());
    EXPECT_EQ(afterStep(1), "2 (0, 1, 0) 88.2");
    EXPECT_EQ(currentList().size(), 2u) << "the rotation replaced by its partial";
    EXPECT_EQ(afterStep(25), "2 (0, 1, 0) 45");
    afterLastStep();
    EXPECT_EQ(describeList(), (std::vector<std::string>{"1 (1, 0, 0) 0"}));
    EXPECT_TRUE(doButton->is_enabled());
    EXPECT_TRUE(undoButton->is_enabled()) << "a transformation remains";
    EXPECT_EQ(rows(composedMatrixCells), (std::vector<std::string>{"1 0 0 1", "0 1 0 0", "0 0 1 0", "0 0 0 1"}));

    undoAndWait();
    EXPECT_TRUE(currentList().empty());
    EXPECT_TRUE(doButton->is_enabled());
    EXPECT_FALSE(undoButton->is_enabled()) << "nothing left to undo";
    EXPECT_EQ(rows(composedMatrixCells), IDENTITY_ROWS);
}

TEST_F(AnimationTest, UndoOfACodeWithoutEffectErasesOnlyThatOne) {
    // Such codes come from hand-edited scene files.
    writeFile("data.save", "1 8 1 10 10 0\n2 1 0 1 0 0\n2 7 4 1 2 3\n2 0 5 6 7 8\n");
    click(primitivesPanel, "Load");
    ASSERT_TRUE(undoButton->is_enabled());
    press(undoButton);
    afterStep(10);
    EXPECT_EQ(currentList().size(), 3u);
    afterLastStep();
    EXPECT_EQ(describeList(), (std::vector<std::string>{"7 (1, 2, 3) 4", "1 (1, 0, 0) 0"}));
    press(undoButton);
    afterStep(10);
    EXPECT_EQ(currentList().size(), 2u);
    afterLastStep();
    EXPECT_EQ(describeList(), (std::vector<std::string>{"1 (1, 0, 0) 0"}));
    EXPECT_TRUE(undoButton->is_enabled());
}

// Steps the main loop until the chain ends, drawing a frame of 100 ms after
// every pass in which a step changed the scene, as a heavy scene would. The
// frames are drawn here because GLUT draws nothing while other windows cover
// the main window. Returns the number of frames.
int runChainWithSlowFrames() {
    int frames = 0;
    int drawnStep = animStep;
    EXPECT_TRUE(stepUntil(
        [&] {
            if (animMode != ANIM_NONE && animStep != drawnStep) {
                drawnStep = animStep;
                glutSetWindow(mainWindow);
                display();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                frames++;
            }
            return animMode == ANIM_NONE;
        },
        60000));
    return frames;
}

// The enabled state of every control of a panel, by name.
void collectEnabled(const GLUI_Control* c, std::vector<std::string>& out) {
    out.push_back(c->get_name() + (c->is_enabled() ? " on" : " off"));
    if (auto* panel = glui_testing::as<GLUI_Panel>(c))
        for (const GLUI_Control* child : panel->children()) collectEnabled(child, out);
}

// All that a user can see after a chain: every list, every enabled state, the
// Composed display.
std::vector<std::string> outcome() {
    std::vector<std::string> out;
    for (const Primitive& p : scene) {
        out.push_back("primitive " + std::to_string(p.type) + (scene.isCurrent(p) ? " current" : ""));
        for (const Transformation& t : p.transformations) out.push_back(describe(t));
    }
    collectEnabled(primitivesPanel->get_main_panel(), out);
    collectEnabled(transformationsPanel->get_main_panel(), out);
    for (const std::string& row : rows(composedMatrixCells)) out.push_back(row);
    return out;
}

TEST_F(AnimationTest, SlowFramesEndInTheSameStateAsFastOnes) {
    // As in the program, late steps are due at once and run in one pass.
    lateStepsInPassesOfTheirOwn = false;
    std::vector<std::string> fast;
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow frames" : "fast frames");
        while (!scene.empty()) click(primitivesPanel, "Delete");
        create();
        create();
        std::vector<std::string> seen;
        auto chain = [&](GLUI_Button* button) {
            press(button);
            if (slow) {
                const int frames = runChainWithSlowFrames();
                EXPECT_GT(frames, 0) << "the animation was shown";
                EXPECT_LT(frames, ANIM_STEPS - 1) << "late steps run back to back, not one a frame";
            } else {
                EXPECT_TRUE(stepUntil([] { return animMode == ANIM_NONE; }, 60000));
            }
            glui_testing::settle();
            for (const std::string& line : outcome()) seen.push_back(line);
        };
        setRotation("0", "1", "0", "90");
        chain(doButton);
        chooseTransform("Scale");
        type(txField, "2");
        type(tzField, "0.5");
        chain(doButton);
        chain(undoButton);
        if (!slow) {
            fast = seen;
            continue;
        }
        ASSERT_EQ(seen.size(), fast.size());
        for (size_t i = 0; i < seen.size(); i++) EXPECT_EQ(seen[i], fast[i]) << "line " << i;
    }
}

// How another action ends a running Do or Undo: the actions of the
// primitives panel, and a pick as the viewer does it.
enum class Ender { Create, Save, Pick };

void endBy(Ender e) {
    switch (e) {
    case Ender::Create: callAsControl(primitivesPanelCallback, ID_CREATE); break;
    case Ender::Save: callAsControl(fileButtonsCallback, ID_SAVE); break;
    case Ender::Pick: pickNothing(); break;
    }
}

const char* const SPHERE_RECORD = "1 8 1.000000 10.000000 10.000000 0.000000\n";

TEST_F(AnimationTest, CompletionBeforeAndDuringTheChain) {
    const struct {
        Ender ender;
        const char* name;
        bool undo;
        int stepsFirst;  // steps to let run before ending
    } cases[] = {
        {Ender::Create, "Create", false, 0}, {Ender::Create, "Create", false, 25}, {Ender::Save, "Save", false, 0},
        {Ender::Save, "Save", false, 25},    {Ender::Pick, "pick", false, 0},      {Ender::Pick, "pick", false, 25},
        {Ender::Create, "Create", true, 0},  {Ender::Save, "Save", true, 0},       {Ender::Pick, "pick", true, 0},
        {Ender::Save, "Save", true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << (c.undo ? " during Undo" : " during Do") << " after " << c.stepsFirst << " steps");
        while (!scene.empty()) click(primitivesPanel, "Delete");
        create();
        const int animated = currentId();
        type(txField, "1");
        type(tyField, "2");
        type(tzField, "3");
        if (c.undo) doAndWait();
        chooseTransform("Scale");  // the animation keeps its own type and values
        type(txField, "2");
        chooseTransform("Translate");
        type(txField, "4");
        callAsControl(transformationsCallback, c.undo ? ID_UNDO : ID_DO);
        ASSERT_NE(animMode, ANIM_NONE);
        if (c.stepsFirst) {
            afterStep(c.stepsFirst);
            // The type selector stays usable and leaves the running chain alone.
            chooseTransform("Scale");
            EXPECT_EQ(tx, 1);
            ASSERT_NE(animMode, ANIM_NONE);
        }
        endBy(c.ender);
        const std::vector<std::string> expected =
            c.undo ? std::vector<std::string>{} : std::vector<std::string>{"1 (4, 0, 0) 0"};
        scene.selectById(animated);
        EXPECT_EQ(describeList(), expected) << "as a complete animation leaves it";
        if (c.ender != Ender::Create) {
            EXPECT_TRUE(doButton->is_enabled());
            EXPECT_EQ(undoButton->is_enabled(), !c.undo);
        }
        if (c.ender == Ender::Save) {
            EXPECT_EQ(readFile("data.save"),
                      std::string(SPHERE_RECORD) + (c.undo ? "" : "2 1 0.000000 4.000000 0.000000 0.000000\n"));
        }
        // The pending step only ends the chain.
        ASSERT_TRUE(pendingStepsRan());
        EXPECT_EQ(animMode, ANIM_NONE);
        EXPECT_EQ(animStep, 0);
        EXPECT_EQ(animStopRequested, 0);
        scene.selectById(animated);
        EXPECT_EQ(describeList(), expected);
    }
}

TEST_F(AnimationTest, DeleteAndLoadAbandonTheAnimation) {
    create();
    create();
    const int first = currentId() - 1;
    type(txField, "4");
    press(doButton);
    afterStep(10);
    click(primitivesPanel, "Delete");
    EXPECT_EQ(currentId(), first);
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_EQ(animMode, ANIM_NONE);
    EXPECT_TRUE(currentList().empty()) << "the remaining primitive is untouched";

    writeFile("data.save", "1 9 2.000000 0.000000 0.000000 0.000000\n");
    press(doButton);
    afterStep(5);
    click(primitivesPanel, "Load");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene.currentPrimitive()->type, CUBE);
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_EQ(animMode, ANIM_NONE);
    EXPECT_TRUE(currentList().empty()) << "the new scene is untouched";
    EXPECT_TRUE(doButton->is_enabled());
    EXPECT_FALSE(undoButton->is_enabled());
}

// The interval between a stop request and the old chain's pending step.
TEST_F(AnimationTest, SecondCompletionBeforeThePendingStepChangesNothing) {
    create();
    type(txField, "4");
    callAsControl(transformationsCallback, ID_DO);
    callAsControl(fileButtonsCallback, ID_SAVE);  // completes before the first step
    pickNothing();                                // and completes again
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_EQ(describeList(), (std::vector<std::string>{"1 (4, 0, 0) 0"}));
    EXPECT_EQ(animMode, ANIM_NONE);

    callAsControl(transformationsCallback, ID_UNDO);
    afterStep(3);
    pickNothing();
    callAsControl(fileButtonsCallback, ID_SAVE);
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_TRUE(currentList().empty()) << "taken back once, not twice";
    EXPECT_EQ(animMode, ANIM_NONE);

    // An abandoned chain is not completed later on another primitive.
    callAsControl(transformationsCallback, ID_DO);
    afterStep(3);
    callAsControl(primitivesPanelCallback, ID_CREATE);
    callAsControl(primitivesPanelCallback, ID_DELETE);  // abandons, first primitive current
    callAsControl(primitivesPanelCallback, ID_CREATE);
    ASSERT_TRUE(pendingStepsRan());
    EXPECT_EQ(animMode, ANIM_NONE);
    std::vector<size_t> sizes;
    for (const Primitive& p : scene) sizes.push_back(p.transformations.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 0})) << "the first keeps its completed Do only";
}

TEST_F(AnimationTest, NewChainStartedBeforeThePendingStepRunsSeenAndWhole) {
    for (bool viaPick : {false, true}) {
        SCOPED_TRACE(viaPick ? "after a pick" : "after Save");
        while (!scene.empty()) click(primitivesPanel, "Delete");
        create();
        type(txField, "4");
        press(doButton);
        afterStep(20);
        if (viaPick)
            pickNothing();
        else
            callAsControl(fileButtonsCallback, ID_SAVE);
        ASSERT_TRUE(doButton->is_enabled());
        // Pressed at once, while the old chain's step is still pending.
        const auto pressed = std::chrono::steady_clock::now();
        callAsControl(transformationsCallback, ID_DO);
        EXPECT_FALSE(doButton->is_enabled());
        // Its first step is due after the old chain's pending one.
        EXPECT_TRUE(stepUntil([] { return animStep > 0 || animMode == ANIM_NONE; }));
        EXPECT_EQ(animMode, ANIM_DO) << "the new chain still runs and is seen";
        EXPECT_GT(animStep, 0);
        // The old chain's step must not drive the new chain as well: steps
        // come no faster than one a period (less a millisecond of timer
        // rounding), however slow the machine, at each of the first ten.
        while (animMode == ANIM_DO && animStep < 10) {
            const int seen = animStep;
            const auto elapsed = std::chrono::steady_clock::now() - pressed;
            EXPECT_LE(seen, elapsed / std::chrono::milliseconds(ANIM_PERIOD_MS - 1) + 1);
            ASSERT_TRUE(stepUntil([seen] { return animStep != seen || animMode == ANIM_NONE; }));
        }
        EXPECT_FALSE(doButton->is_enabled());
        afterLastStep();
        EXPECT_EQ(describeList(), (std::vector<std::string>{"1 (4, 0, 0) 0", "1 (4, 0, 0) 0"}));
        EXPECT_TRUE(doButton->is_enabled());
        EXPECT_TRUE(undoButton->is_enabled());
        ASSERT_TRUE(pendingStepsRan());
        EXPECT_EQ(currentList().size(), 2u) << "no stray step afterwards";
    }
    // The same with Undo, enabled again by the completion.
    press(undoButton);
    afterStep(2);
    callAsControl(fileButtonsCallback, ID_SAVE);
    ASSERT_TRUE(undoButton->is_enabled());
    const int stoppedChainsStep = stepsArmed();
    callAsControl(transformationsCallback, ID_UNDO);
    ASSERT_TRUE(pendingStepsRan(stoppedChainsStep));
    EXPECT_EQ(animMode, ANIM_UNDO);
    afterLastStep();
    EXPECT_TRUE(currentList().empty());
    EXPECT_FALSE(undoButton->is_enabled());
}

}  // namespace
}  // namespace panels_test
