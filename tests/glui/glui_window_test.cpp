// The layer in a real main window under Xvfb, driven through its test
// access: the same input path as real events, one frame at a time.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "glui/glui_internal.h"
#include "support/support.h"

using namespace glui_testing;

namespace {

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (glutGet(GLUT_INIT_STATE)) return;
        static int argc = 1;
        static char name[] = "glui_window_tests";
        static char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }

    void SetUp() override {
        p = demo::build(::testing::UnitTest::GetInstance()->current_test_info()->name(), rolloutOpen());
        ASSERT_TRUE(settle(5000));
        demo::events.clear();
    }

    virtual bool rolloutOpen() const { return false; }

    void act(GLUI_Control* c) {
        click(c);
        ASSERT_TRUE(settle());
    }

    using Events = std::vector<std::string>;
    demo::Panels p;
};

TEST_F(WindowTest, DisabledControlsIgnoreTheUserAndEnablingReachesEverything) {
    // The left panel is disabled but for a panel enabled inside its rollout.
    p.grid->enable();
    EXPECT_FALSE(p.typeGroup->is_enabled());
    EXPECT_FALSE(p.rollout->is_enabled());
    EXPECT_TRUE(p.grid->is_enabled());
    EXPECT_TRUE(p.texts[3]->is_enabled());

    act(find(p.left, "Rotate"));
    act(p.doButton);
    act(p.remove);
    act(p.rollout);  // a disabled rollout cannot be opened
    EXPECT_EQ(demo::events, Events{});
    EXPECT_EQ(demo::type, 0);
    EXPECT_FALSE(p.rollout->is_open());

    p.left->enable();
    act(find(p.left, "Rotate"));
    act(p.doButton);
    act(p.rollout);
    EXPECT_EQ(demo::events, (Events{"type 21 1 main", "button 22 main"}));
    EXPECT_TRUE(p.rollout->is_open());

    p.left->disable();
    EXPECT_FALSE(p.texts[0]->is_enabled());
    EXPECT_FALSE(find(p.left, "Scale")->is_enabled());
}

TEST_F(WindowTest, RadioGroupCallsBackOnlyWhenTheChoiceChanges) {
    act(find(p.right, "Sphere"));  // already selected
    EXPECT_EQ(demo::events, Events{});
    act(find(p.right, "Cone"));
    // The callback sees the new index in the live variable.
    EXPECT_EQ(demo::events, Events{"type 20 2 main"});
    EXPECT_EQ(p.kindGroup->get_int_val(), 2);
    act(find(p.right, "Cone"));
    EXPECT_EQ(demo::events.size(), 1u);
    p.kindGroup->set_int_val(4);  // from the program: no callback
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::kind, 4);
    EXPECT_EQ(demo::events.size(), 1u);
}

TEST_F(WindowTest, EveryQueuedClickCounts) {
    // Twenty presses and releases queued before any frame runs, as GLUT
    // delivers a batch of X events: each must reach the button.
    for (int i = 0; i < 20; ++i) click(p.count);
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(demo::events, Events(20, "button 5 main"));
}

TEST_F(WindowTest, QueuedClicksAreAppliedInOnePassOfTheMainLoop) {
    // A burst is carried out at once, frame after frame, not at the pace
    // at which frames follow each other once the input is applied.
    for (int i = 0; i < 30; ++i) click(p.count);
    glutMainLoopEvent();
    EXPECT_EQ(queued(p.right), 0);
    EXPECT_EQ(demo::events, Events(30, "button 5 main"));
}

TEST_F(WindowTest, APressOnAGreyedControlDoesNothingThoughEnabledBeforeItIsApplied) {
    // The left panel is greyed when each press is queued, and enabled
    // before any frame applies it: the user pressed a greyed control.
    struct Case {
        const char* name;
        GLUI_Control* control;
        std::function<bool()> reacted;
    };
    const Case cases[] = {
        {"button", p.doButton, [] { return !demo::events.empty(); }},
        {"radio button", find(p.left, "Rotate"), [] { return demo::type == 1; }},
        {"rollout", p.rollout, [this] { return p.rollout->is_open(); }},
        {"field", p.fields[0], [this] { return editing(p.left); }},
    };
    for (const Case& c : cases) {
        p.left->disable();
        ASSERT_TRUE(settle());
        click(c.control);
        p.left->enable();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(c.reacted()) << c.name;
        act(c.control);  // enabled when pressed
        EXPECT_TRUE(c.reacted()) << c.name;
        clickMain(p.left);
        ASSERT_TRUE(settle());
        demo::events.clear();
    }

    // Enabled when pressed but greyed by the time it is applied: nothing either.
    click(p.count);
    p.count->disable();
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::events, Events{});
}

TEST_F(WindowTest, RadioButtonsInColumnsKeepTheirPlaceAmongTheButtons) {
    int chosen = -1;
    GLUI_RadioGroup* group = p.right->add_radiogroup_to_panel(p.right->get_main_panel(), &chosen, 50);
    for (const char* name : {"A1", "A2", "", "B1"}) {
        if (*name)
            p.right->add_radiobutton_to_group(group, name);
        else
            p.right->add_column_to_panel(group, 0);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(rect(find(p.right, "B1")).y, rect(find(p.right, "A1")).y) << "B1 stands in a column of its own";
    act(find(p.right, "B1"));
    EXPECT_EQ(chosen, 2);
    act(find(p.right, "A2"));
    EXPECT_EQ(chosen, 1);
}

TEST_F(WindowTest, AListShownLastFirstKeepsItsIndices) {
    GLUI_List* list = p.right->add_list_to_panel(p.right->get_main_panel(), false, 51);
    for (int id = 1; id <= 3; id++) list->add_item(id, ("row " + std::to_string(id)).c_str());
    list->set_reversed(true);
    ASSERT_TRUE(settle());
    EXPECT_LT(itemRect(list, 2).y, itemRect(list, 1).y);
    EXPECT_LT(itemRect(list, 1).y, itemRect(list, 0).y);
    ASSERT_TRUE(clickItem(list, 0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->get_current_item(), 0) << "the lowest row is the first item";
    list->set_reversed(false);
    ASSERT_TRUE(settle());
    EXPECT_LT(itemRect(list, 0).y, itemRect(list, 1).y);
    EXPECT_FALSE(list->is_reversed());
}

TEST_F(WindowTest, FieldCommitsOnEnterOnlyWhenItsTextChanged) {
    p.left->enable();
    typeAndCommit(p.fields[0], "2.5");
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::events, Events{"field 24 2.5 main"});
    EXPECT_EQ(demo::tx, 2.5f);
    EXPECT_EQ(p.fields[0]->get_text(), "2.5");
    EXPECT_FALSE(editing(p.left));

    typeAndCommit(p.fields[0], "2.5");  // the same text again
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::events.size(), 1u);

    // Escape gives the old text back: nothing to commit.
    click(p.fields[0]);
    typeKeys(p.left, "9\x1b");
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::events.size(), 1u);
    EXPECT_EQ(demo::tx, 2.5f);

    // A field without a live variable keeps its value for get_float_val.
    typeAndCommit(p.radius, "0.25");
    ASSERT_TRUE(settle());
    EXPECT_EQ(p.radius->get_float_val(), 0.25f);
    EXPECT_EQ(demo::events.size(), 1u);  // it has no callback
}

TEST_F(WindowTest, TextThatIsNoFiniteFloatIsNotTaken) {
    p.left->enable();
    p.fields[1]->set_float_val(1.5f);
    ASSERT_TRUE(settle());
    // Letters never reach the text ("abc" leaves it empty), so "nan" and
    // "inf" cannot be typed; see LettersAreDroppedAsTyped.
    for (const char* text : {"1e39", "-1e39", "abc", "", "-", "1.2.3", "1e"}) {
        typeAndCommit(p.fields[1], text);
        ASSERT_TRUE(settle());
        EXPECT_EQ(demo::events, Events{}) << text;
        EXPECT_EQ(demo::ty, 1.5f) << text;
        EXPECT_EQ(p.fields[1]->get_float_val(), 1.5f) << text;
        EXPECT_EQ(p.fields[1]->get_text(), "1.5") << text;
    }
}

TEST_F(WindowTest, LettersAreDroppedAsTyped) {
    p.left->enable();
    typeAndCommit(p.fields[1], "-2n.a5f");
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::ty, -2.5f);
    EXPECT_EQ(p.fields[1]->get_text(), "-2.5");
}

TEST_F(WindowTest, LongTextCommitsItsOwnValue) {
    // Longer than any fixed buffer the field might have had: cutting the
    // text would commit another value.
    p.left->enable();
    const std::string zeros(64, '0');
    struct Case {
        std::string text;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {"0." + zeros + "1e68", 1000, "1000"},
        {"000" + zeros + "2.5", 2.5f, "2.5"},
        {"-1" + zeros + "e-64", -1, "-1"},
        {"0.5" + std::string(300, '0'), 0.5f, "0.5"},
    };
    for (const Case& c : cases) {
        typeAndCommit(p.fields[0], c.text);
        ASSERT_TRUE(settle(5000));
        EXPECT_EQ(demo::tx, c.value) << c.text;
        EXPECT_EQ(p.fields[0]->get_text(), c.shown) << c.text;
    }
}

TEST_F(WindowTest, ClickIntoTheMainWindowCommitsBeforeTheProgramSeesIt) {
    p.left->enable();
    typeAndCommit(p.fields[1], "7", false);
    ASSERT_TRUE(settle());
    ASSERT_EQ(demo::events.size(), 3u);
    EXPECT_EQ(demo::events[0], "field 25 7 main");
    EXPECT_EQ(demo::events[1].rfind("mouse 0 0 ", 0), 0u);
    EXPECT_EQ(demo::events[2].rfind("mouse 0 1 ", 0), 0u);
    EXPECT_FALSE(editing(p.left));
}

TEST_F(WindowTest, ClickOnAnotherControlCommitsFirst) {
    // A click in another GLUT window does not deactivate an ImGui field by
    // itself; the layer must.
    p.left->enable();
    click(p.fields[2]);
    typeKeys(p.left, "3");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(editing(p.left));
    act(p.count);
    EXPECT_EQ(demo::events, (Events{"field 26 3 main", "button 5 main"}));
    EXPECT_FALSE(editing(p.left));

    // In its own window too: the commit comes before the other control's callback.
    click(p.fields[2]);
    typeKeys(p.left, "4");
    act(find(p.left, "Scale"));
    EXPECT_EQ(demo::events, (Events{"field 26 3 main", "button 5 main", "field 26 4 main", "type 21 2 main"}));
}

TEST_F(WindowTest, KeysStillQueuedWhenTheEditEndsReachTheField) {
    // Typed faster than one change a frame: when the click that ends the
    // edit arrives, the last keys are still queued; they are the field's.
    p.left->enable();
    click(p.fields[1]);
    ASSERT_TRUE(settle());
    typeKeys(p.left, "123.5");
    clickMain(p.left);
    ASSERT_TRUE(settle());
    ASSERT_EQ(demo::events.size(), 3u);
    EXPECT_EQ(demo::events[0], "field 25 123.5 main");
    EXPECT_EQ(demo::events[1].rfind("mouse 0 0 ", 0), 0u);

    // The same for a click on a control of the other panel.
    demo::events.clear();
    click(p.fields[1]);
    ASSERT_TRUE(settle());
    typeKeys(p.left, "42");
    act(p.count);
    EXPECT_EQ(demo::events, (Events{"field 25 42 main", "button 5 main"}));
}

TEST_F(WindowTest, DisablingAFieldBeingEditedEndsTheEdit) {
    // Like any loss of focus: a changed text is committed, and keys typed
    // afterwards no longer reach the field.
    p.left->enable();
    click(p.fields[0]);
    typeKeys(p.left, "3");
    ASSERT_TRUE(settle());
    p.fields[0]->disable();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(editing(p.left));
    EXPECT_EQ(demo::events, Events{"field 24 3 main"});
    typeKeys(p.left, "4\r");
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::tx, 3);
    EXPECT_EQ(p.fields[0]->get_text(), "3");
}

TEST_F(WindowTest, CtrlAReplacesTheWholeTextOfAnActiveField) {
    // The modifiers of a queued key are those of its own event.
    p.left->enable();
    p.fields[0]->set_float_val(123);
    // A second click, too late to be a double click, places the cursor
    // and leaves nothing selected; the click of typeAndCommit comes late too.
    act(p.fields[0]);
    support::stepFor(400);
    act(p.fields[0]);
    support::stepFor(400);
    typeAndCommit(p.fields[0], "5");
    ASSERT_TRUE(settle());
    EXPECT_EQ(demo::tx, 5);
}

TEST_F(WindowTest, EachWindowKeepsItsOwnClock) {
    // Two clicks 600 ms apart are no double click, however many frames the
    // other window drew in between. With one clock for all contexts this
    // window would see only the time since the other's last frame, take
    // the second click for a double click and select the whole "123".
    p.left->enable();
    p.fields[0]->set_float_val(123);
    act(p.fields[0]);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        p.count->set_name(i % 2 ? "Count" : "Count!");
        support::stepFor(20);
    }
    act(p.fields[0]);  // places the cursor somewhere in the text
    typeKeys(p.left, "5\r");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(demo::tx == 5123 || demo::tx == 1523 || demo::tx == 1253 || demo::tx == 1235) << demo::tx;
}

TEST_F(WindowTest, SetFloatValIsExactAndShownReadably) {
    for (float v : {1.0f, 2.5f, 0.001f, -0.0f, 1e-7f, 0.1f, 1.0f / 3, 16777216.0f, 3e38f}) {
        p.fields[0]->set_float_val(v);
        EXPECT_EQ(p.fields[0]->get_float_val(), v);
        EXPECT_EQ(demo::tx, v);
    }
    p.fields[0]->set_float_val(0.001f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(p.fields[0]->get_text(), "0.001");
    EXPECT_EQ(find(p.left, "0.001"), p.fields[0]);
}

TEST_F(WindowTest, SubwindowsFitTheirContentOnTheirEdges) {
    Rect left = windowRect(p.left), right = windowRect(p.right);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(right.x + right.w, 1000);
    EXPECT_EQ(left.h, 768);
    EXPECT_EQ(right.h, 768);
    // The widest control sets the width: the panel ends just after it.
    Rect panel = rect(p.right->get_main_panel());
    EXPECT_LE(right.w - (panel.x - right.x + panel.w), 12);

    int before = rect(p.doButton).w;
    p.doButton->set_w(240);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rect(p.doButton).w, 240);
    EXPECT_GT(windowRect(p.left).w, 240);
    p.doButton->set_w(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rect(p.doButton).w, before);
    EXPECT_EQ(windowRect(p.left).w, left.w);

    p.remove->set_name("Delete every primitive of the scene");
    ASSERT_TRUE(settle());
    right = windowRect(p.right);
    EXPECT_GT(right.w, rect(p.remove).w);
    EXPECT_EQ(right.x + right.w, 1000);
}

TEST_F(WindowTest, RolloutClosedAtStartTakesNoRoom) {
    p.left->enable();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(p.rollout->is_open());
    EXPECT_FALSE(visible(p.texts[0]));
    EXPECT_FALSE(visible(p.grid));
    Rect header = rect(p.rollout), end = rect(p.below);
    EXPECT_LT(end.y, header.y + header.h + 10);

    act(p.rollout);
    EXPECT_TRUE(p.rollout->is_open());
    EXPECT_TRUE(visible(p.texts[3]));
    EXPECT_GT(rect(p.below).y, rect(p.texts[3]).y);
    EXPECT_EQ(demo::events, Events{});  // opening calls nothing

    act(p.rollout);
    EXPECT_FALSE(visible(p.texts[0]));
    EXPECT_EQ(rect(p.below).y, end.y);
}

TEST_F(WindowTest, AClickThatCannotLandIsAFailure) {
    static std::vector<std::string> reported;
    const FailureHandler before = onFailure([](const std::string& m) { reported.push_back(m); });
    // Inside the closed rollout: not drawn, so there is nothing to click.
    const bool landed = click(p.texts[0]);
    onFailure(before);
    EXPECT_FALSE(landed);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("not drawn"), std::string::npos) << reported[0];
    ASSERT_TRUE(settle());
    EXPECT_TRUE(demo::events.empty());
}

TEST_F(WindowTest, MainWindowResizeKeepsThePanelsOnTheirEdges) {
    glutSetWindow(p.mainWindow);
    glutReshapeWindow(1200, 700);
    support::stepUntil([] { return demo::events == Events{"reshape 1200 700"}; });
    ASSERT_TRUE(settle());
    ASSERT_EQ(demo::events, Events{"reshape 1200 700"});
    Rect left = windowRect(p.left), right = windowRect(p.right);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.y, 0);
    EXPECT_EQ(left.h, 700);
    EXPECT_EQ(right.x + right.w, 1200);
    EXPECT_EQ(right.y, 0);
    EXPECT_EQ(right.h, 700);
    // GLUT agrees about the subwindow's size.
    glutSetWindow(p.right->get_glut_window_id());
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 700);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), right.w);
}

TEST_F(WindowTest, AWindowTallerThanItsSubwindowScrolls) {
    const Rect full = windowRect(p.right);
    EXPECT_EQ(scroll(p.right).maxY, 0);
    EXPECT_EQ(scroll(p.right).bar.h, 0) << "no scroll bar where everything fits";
    glutSetWindow(p.mainWindow);
    glutReshapeWindow(1000, 200);
    // The subwindow's new height is known before its frame at that height
    // has laid it out, and a loaded machine can run settle in between.
    ASSERT_TRUE(support::stepUntil([this] { return windowRect(p.right).h == 200 && scroll(p.right).maxY > 0; }));
    ASSERT_TRUE(settle());
    const Scroll top = scroll(p.right);
    EXPECT_EQ(top.y, 0);
    const Rect right = windowRect(p.right);
    EXPECT_EQ(right.w, full.w + top.bar.w) << "the bar beside the content";
    EXPECT_EQ(top.bar.x + top.bar.w, right.x + right.w) << "on the window's right edge";
    EXPECT_EQ(right.x + right.w, 1000);
    EXPECT_GT(rect(p.count).y, 200) << "Count lies below the edge";

    // Out of the window, Count cannot be clicked.
    static std::vector<std::string> reported;
    const FailureHandler before = onFailure([](const std::string& m) { reported.push_back(m); });
    EXPECT_FALSE(click(p.count));
    onFailure(before);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("scrolled out"), std::string::npos) << reported[0];

    // The wheel over the panel brings it up, and a click on it then lands.
    const int countY = rect(p.count).y;
    wheel(p.right->get_main_panel(), 1);
    ASSERT_TRUE(settle());
    EXPECT_GT(scroll(p.right).y, 0);
    EXPECT_EQ(rect(p.count).y, countY - scroll(p.right).y);
    wheel(p.right->get_main_panel(), 100);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll(p.right).y, top.maxY) << "down to the end and no further";
    const Rect count = rect(p.count);
    EXPECT_LE(count.y + count.h, 200);
    demo::events.clear();
    act(p.count);
    EXPECT_EQ(demo::events, Events{"button 5 main"});

    // Dragging the bar's grab from the bottom to the top scrolls back.
    const Rect bar = scroll(p.right).bar;
    // Its grab lies a few pixels in from the ends of the bar.
    drag(p.right, bar.x + bar.w / 2, bar.y + bar.h - 8, bar.x + bar.w / 2, bar.y - 50);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll(p.right).y, 0);
    EXPECT_GT(rect(p.count).y, 200);
    drag(p.right, bar.x + bar.w / 2, bar.y + 8, bar.x + bar.w / 2, bar.y + bar.h + 50);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll(p.right).y, top.maxY);

    // At full height again, the panel is as it was.
    glutSetWindow(p.mainWindow);
    glutReshapeWindow(1000, 768);
    EXPECT_TRUE(support::stepUntil([&] {
        return windowRect(p.right).h == 768 && scroll(p.right).maxY == 0 && windowRect(p.right).w == full.w;
    })) << "maxY "
        << scroll(p.right).maxY << ", width " << windowRect(p.right).w << " of " << full.w;
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll(p.right).y, 0);
}

// Frames the layer drew of its own accord: other tests' windows may cover
// and uncover these, and an uncovered window must be redrawn.
long ownFrames(const GLUI* window) { return frames(window) - exposures(window); }

TEST_F(WindowTest, AtRestNoFrameIsDrawn) {
    long before = ownFrames(p.left) + ownFrames(p.right);
    support::stepFor(3000);
    EXPECT_EQ(ownFrames(p.left) + ownFrames(p.right), before);

    // Nor while a field is being edited: the cursor does not blink.
    p.left->enable();
    click(p.fields[0]);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(editing(p.left));
    before = ownFrames(p.left) + ownFrames(p.right);
    support::stepFor(3000);
    EXPECT_EQ(ownFrames(p.left) + ownFrames(p.right), before);
}

TEST_F(WindowTest, AChangedControlRedrawsItsWindowOnly) {
    long right = ownFrames(p.right), left = ownFrames(p.left);
    p.count->set_name("Counted");
    ASSERT_TRUE(settle());
    EXPECT_GT(ownFrames(p.right), right);
    EXPECT_LE(ownFrames(p.right) - right, 4);
    EXPECT_EQ(ownFrames(p.left), left);
    // Input to both windows in turn: each keeps its own clock and frames.
    for (int i = 0; i < 5; ++i) {
        click(p.count);
        click(p.remove);
        p.left->enable();
        click(p.doButton);
    }
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(std::count(demo::events.begin(), demo::events.end(), "button 22 main"), 5);
    EXPECT_EQ(std::count(demo::events.begin(), demo::events.end(), "button 5 main"), 5);
}

TEST_F(WindowTest, AChangeIsShownOnceNotRepeated) {
    // The frames that follow a change until the drawing is at rest show
    // the same picture: only the first is swapped. An exposure shows it again.
    for (const char* name : {"Counted", "Count"}) {
        const long before = swaps(p.right), exposed = exposures(p.right);
        p.count->set_name(name);
        ASSERT_TRUE(settle());
        EXPECT_GT(frames(p.right), 1);
        EXPECT_EQ(swaps(p.right) - before, 1 + (exposures(p.right) - exposed)) << name;
    }
}

// The panel's swaps when the field's callback, which asks for a frame of
// the main window, last ran.
GLUI* changedPanel = nullptr;
long swapsAtCallback = -1;

void changeCallback(int) {
    swapsAtCallback = swaps(changedPanel);
    glutPostRedisplay();
}

TEST_F(WindowTest, ADraggedFieldsChangeIsDrawnInThePanelAfterTheMainWindow) {
    // The user dragging watches the main window: GLUT draws it in the pass
    // in which the change is made, and the panel shows the value in the
    // next, the button still held, before it takes more input. A value
    // typed, or a drag with a click queued after it, is shown in the panel
    // in that pass, before the main window, as every click is. (Whether
    // GLUT draws the main window depends on what covers it.)
    p.left->enable();
    GLUI_EditText* field = p.left->add_edittext_to_panel(p.fields[0]->get_parent(), "Dragged", GLUI_EDITTEXT_FLOAT,
                                                         nullptr, 40, changeCallback);
    field->set_drag_rate(1);
    changedPanel = p.left;
    ASSERT_TRUE(settle());
    const Rect r = rect(field), sub = windowRect(p.left);
    const int x = r.x + r.w / 2, y = r.y + r.h / 2, by = static_cast<int>(5 * GLUI_Master.get_scale());
    auto passOfTheChange = [] { return support::stepUntil([] { return swapsAtCallback >= 0; }, 10000); };

    // Pressed, and moved in steps with the button held. Most steps come
    // while the panel still has the one before to show; every third is
    // applied at once by frames that GLUT asked for, as when the window is
    // uncovered twice while GLUT reads input, and reading it takes long
    // enough for the timers due then to run in that pass.
    glui_detail::mouseIn(p.left, GLUT_LEFT_BUTTON, GLUT_DOWN, x - sub.x, y - sub.y, 0);
    ASSERT_TRUE(settle());
    long shownBefore = swaps(p.left);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("held, step " + std::to_string(i));
        const bool exposed = i % 3 == 0;
        if (exposed) {
            ASSERT_TRUE(settle());
        }
        glui_detail::InputEvent motion;
        motion.x = x - sub.x + by * i;
        motion.y = y - sub.y;
        swapsAtCallback = -1;
        glui_detail::deliver(p.left, motion);
        if (exposed) {
            redraw(p.left);
            redraw(p.left);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            glutMainLoopEvent();
        }
        ASSERT_TRUE(passOfTheChange());
        EXPECT_EQ(swaps(p.left), swapsAtCallback) << "the panel was drawn in the pass of the change";
        if (i > 1 && !exposed) {
            EXPECT_GT(swapsAtCallback, shownBefore) << "the panel had not shown the step before";
        }
        shownBefore = swapsAtCallback;
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(field->get_float_val(), 30);
    EXPECT_GT(swaps(p.left), shownBefore) << "the panel does not show the last step";
    glui_detail::mouseIn(p.left, GLUT_LEFT_BUTTON, GLUT_UP, x - sub.x + by * 6, y - sub.y, 0);

    const struct {
        const char* how;
        std::function<void()> act;
        float value;
        bool panelInThePass;
    } cases[] = {
        {"drag, all queued", [&] { drag(p.left, x, y, x - 4 * by, y); }, 10, false},
        {"typed", [&] { typeAndCommit(field, "7"); }, 7, true},
        {"drag, then a click",
         [&] {
             drag(p.left, x, y, x + 4 * by, y);
             click(p.doButton);
         },
         27, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(settle());
        swapsAtCallback = -1;
        c.act();
        ASSERT_TRUE(passOfTheChange());
        EXPECT_EQ(swaps(p.left) > swapsAtCallback, c.panelInThePass);
        ASSERT_TRUE(settle());
        EXPECT_EQ(field->get_float_val(), c.value);
        EXPECT_GT(swaps(p.left), swapsAtCallback) << "the panel does not show the change";
    }
}

TEST_F(WindowTest, AWindowIsMadeAtItsSizeAndShownOnce) {
    // Laid out before its subwindow exists, each window is made on its edge
    // at the size of its content: no resize, and one picture until exposed
    // again (a window covered when made is drawn without an exposure).
    for (GLUI* window : {p.left, p.right}) {
        const Rect r = windowRect(window);
        glutSetWindow(window->get_glut_window_id());
        EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), r.w);
        EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), r.h);
        EXPECT_EQ(swaps(window), std::max(1L, exposures(window)));
    }
}

TEST_F(WindowTest, BothWindowsShareOneAtlasAndTheFixedFontComesWhenShown) {
    EXPECT_EQ(fontAtlas(p.left), fontAtlas(p.right));
    ASSERT_EQ(fontCount(p.left), 1) << "only the panels' font while no text is fixed-width";
    // In the closed rollout, it is not shown yet.
    p.texts[0]->set_font(GLUT_BITMAP_8_BY_13);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fontCount(p.left), 1);
    // The other window, drawn again after the atlas has grown, looks as it did.
    auto picture = [this] {
        const Rect r = windowRect(p.right);
        glutSetWindow(p.right->get_glut_window_id());
        std::vector<unsigned char> px(static_cast<size_t>(r.w) * r.h * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, r.w, r.h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const std::vector<unsigned char> before = picture();
    setOpen(p.rollout, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fontCount(p.left), 2);
    EXPECT_EQ(fontCount(p.right), 2);
    for (const char* name : {"Counted", "Count"}) {
        p.count->set_name(name);
        ASSERT_TRUE(settle());
    }
    EXPECT_TRUE(picture() == before) << "the right window drew with a stale texture";
}

// Pixels of the last frame of a subwindow, in main-window coordinates.
class PixelTest : public WindowTest {
protected:
    bool rolloutOpen() const override { return true; }

    // Grey level (0 black to 255 white) at a point, or the darkest inside a rectangle.
    static int grey(GLUI* window, int x, int y, int w = 1, int h = 1) {
        Rect sub = windowRect(window);
        glutSetWindow(window->get_glut_window_id());
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x - sub.x, sub.h - (y - sub.y) - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        int darkest = 255;
        for (size_t i = 0; i < px.size(); i += 3) darkest = std::min(darkest, (px[i] + px[i + 1] + px[i + 2]) / 3);
        return darkest;
    }
    static int darkest(GLUI_Control* c) {
        Rect r = rect(c);
        return grey(c->get_glui(), r.x, r.y, r.w, r.h);
    }
};

TEST_F(PixelTest, EnabledControlsInsideDisabledOnesLookEnabled) {
    // Texts enabled inside a disabled rollout in a disabled window, as the
    // tool's matrix displays are: as dark as enabled text, unlike the greyed
    // labels around them.
    p.grid->enable();
    ASSERT_TRUE(settle());
    int enabledText = darkest(find(p.right, "Radius"));
    int greyedText = darkest(find(p.left, "Tx"));
    int cell = darkest(p.texts[0]);
    EXPECT_LT(enabledText, 80);
    EXPECT_GT(greyedText, enabledText + 40);
    EXPECT_LT(cell, enabledText + 20);
    p.left->disable();
    ASSERT_TRUE(settle());
    EXPECT_GT(darkest(p.texts[0]), enabledText + 40);
}

TEST_F(PixelTest, TintedTextsMakeABandDownTheirColumn) {
    // "a" above "b" in the grid's first column, "c" and "d" in its second.
    p.grid->enable();
    const float red[3] = {1, 0, 0};
    p.texts[0]->set_tint(red);
    p.texts[1]->set_tint(red);
    ASSERT_TRUE(settle());
    auto redAt = [&](int x, int y) {
        const Rect sub = windowRect(p.left);
        glutSetWindow(p.left->get_glut_window_id());
        unsigned char c[3];
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x - sub.x, sub.h - (y - sub.y) - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
        return c[0] > 200 && c[1] < 60 && c[2] < 60;
    };
    const Rect a = rect(p.texts[0]), b = rect(p.texts[1]), c = rect(p.texts[2]);
    // Left of the letter, and in the gap between the two rows.
    EXPECT_TRUE(redAt(a.x - 1, a.y + a.h / 2));
    EXPECT_TRUE(redAt(a.x + a.w / 2, (a.y + a.h + b.y) / 2));
    EXPECT_TRUE(redAt(b.x + b.w / 2, b.y + b.h - 1) || redAt(b.x - 1, b.y + b.h / 2));
    EXPECT_FALSE(redAt(c.x - 1, c.y + c.h / 2)) << "the next column is not tinted";
    EXPECT_LT(darkest(p.texts[0]), 80) << "the letter stays dark on its tint";
    p.texts[0]->set_tint(nullptr);
    p.texts[1]->set_tint(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(redAt(a.x - 1, a.y + a.h / 2));
}

TEST_F(PixelTest, LeavingAWindowEndsTheHover) {
    Rect r = rect(p.count);
    auto face = [&] { return grey(p.right, r.x + 4, r.y + r.h / 2); };
    int plain = face();
    moveTo(p.count);
    ASSERT_TRUE(settle());
    int hovered = face();
    EXPECT_NE(hovered, plain);
    leave(p.right);
    ASSERT_TRUE(settle());
    EXPECT_EQ(face(), plain);
}

}  // namespace
