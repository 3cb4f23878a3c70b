// Private to the control layer: what its files share. Nothing outside glui/
// (and its tests) includes this.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "glui/glui.h"

// Reads the protected state of controls for the layout and the drawing.
struct GLUI_Access {
    using State = GLUI::Impl;
    static GLUI_Panel* asPanel(GLUI_Control* c) { return dynamic_cast<GLUI_Panel*>(c); }
    static const std::vector<GLUI_Control*>& items(const GLUI_Panel* p) { return p->items; }
    static void addItem(GLUI_Panel* p, GLUI_Control* c) { p->items.push_back(c); }
    static int width(const GLUI_Control* c) { return c->w; }
    static int alignment(const GLUI_Control* c) { return c->alignment; }
    static int type(const GLUI_Panel* p) { return p->type; }
    static bool bar(const GLUI_Column* c) { return c->bar; }
    static bool open(const GLUI_Rollout* r) { return r->open; }
    static void setOpen(GLUI_Rollout* r, bool open) { r->open = open; }
    static int index(const GLUI_RadioButton* b) { return b->index; }
    static float* liveVar(GLUI_EditText* e) { return e->liveVar; }
    static int* liveVar(GLUI_RadioGroup* g) { return g->liveVar; }
    static void setValue(GLUI_EditText* e, float v, const std::string& text) {
        e->value = v;
        e->text = text;
    }
    static void setValue(GLUI_RadioGroup* g, int v) { g->value = v; }
    static const GLUI_CB& callback(const GLUI_Control* c) { return c->callback; }
    static unsigned long enabledAt(const GLUI_Control* c) { return c->enabledAt; }
    static State* state(const GLUI* g) { return g->impl; }
    static int parentWindow(const GLUI* g) { return g->parentWindow; }
    static int position(const GLUI* g) { return g->position; }
    static int mainGfxWindow(const GLUI* g) { return g->mainGfxWindow; }
    static void setWindowId(GLUI* g, int id) { g->windowId = id; }
    static const std::vector<GLUI_Control*>& owned(const GLUI* g) { return g->owned; }
    // A window with no GLUT subwindow behind it, for the layout's unit tests.
    static GLUI* detachedWindow() { return new GLUI(0, GLUI_SUBWINDOW_LEFT); }
};

namespace glui_detail {

// One input event of a subwindow, kept until a frame applies it.
struct InputEvent {
    enum Kind { Motion, Button, KeyDown, KeyUp, SpecialDown, SpecialUp, Leave };
    Kind kind = Motion;
    int code = 0;   // button, key or special key
    int state = 0;  // GLUT_DOWN or GLUT_UP for buttons
    int x = 0;
    int y = 0;
    int modifiers = -1;  // GLUT_ACTIVE_* when known, -1 for motion
    unsigned long time = 0;  // on the input clock, when it was delivered
    bool isTransition() const { return kind != Motion && kind != Leave; }
};

// What the user did during a frame, carried out after it.
struct Action {
    enum Kind { Press, Choose, Commit, Toggle };
    Kind kind = Press;
    GLUI_Control* control = nullptr;
    int index = 0;
    float value = 0;
    std::string text;
};

struct Box {
    float x = 0;  // in subwindow pixels
    float y = 0;
    float w = 0;
    float h = 0;
};

// Between an edit field's label column and its box.
const float LABEL_GAP = 4;

// Sizes the layout needs from the drawing.
struct Metrics {
    float lineHeight = 19;  // height of a one-line control (button, field)
    float fontHeight = 13;
    float padding = 4;      // horizontal padding inside frames
    float checkWidth = 19;  // the circle of a radio button with its gap
    float scale = 1;        // device pixels per logical pixel
    float (*textWidth)(const std::string& text) = nullptr;
};

// Where every visible control goes, for one frame.
struct Layout {
    std::unordered_map<const GLUI_Control*, Box> boxes;
    // Width of the label column of each edit field.
    std::unordered_map<const GLUI_Control*, float> labelWidths;
    float width = 0;
    float height = 0;
};

// Room in pixels around the content of a subwindow: the layout starts this
// far in, and the subwindow is sized to the content plus twice this.
constexpr int WINDOW_PAD = 8;
// The same in device pixels at the master's scale.
inline int windowPad() { return static_cast<int>(WINDOW_PAD * GLUI_Master.get_scale() + 0.5f); }

// Lays out the tree under root with its top-left corner at (x, y).
Layout layOut(GLUI_Panel* root, const Metrics& metrics, float x, float y);

struct View;  // the ImGui side of one window

struct FrameResult {
    uint64_t hash = 0;    // of what was drawn, to tell when drawing is at rest
    float width = 0;      // content size
    float height = 0;
    bool editing = false; // an edit field holds the keyboard
};

// The ImGui side, kept in one file.
View* createView();  // with the new subwindow's GL context current
void destroyView(View* view);
FrameResult drawFrame(GLUI& gui, View& view, std::deque<InputEvent>& queue, bool defocus, int width, int height,
                      std::vector<Action>& actions, Layout& layout);

// Number text in the classic locale: the shortest text that reads back as v.
std::string formatFloat(float v);
// Parses a whole text as a finite float in the classic locale; a comma
// counts as the decimal point.
bool parseFloat(const std::string& text, float& v);

// Redraws the window of a control whose look changed.
void changed(GLUI* gui);
// Counts the input events delivered to any window so far.
unsigned long inputClock();

// For the test access: the same paths that GLUT's callbacks take.
void runFrameNow(GLUI* gui);
void deliverEvent(GLUI* gui, const InputEvent& e);
void subwindowMouse(GLUI* gui, int button, int state, int x, int y);
void mainMouseEvent(int button, int state, int x, int y);
bool atRest(const GLUI* gui);

}  // namespace glui_detail

struct GLUI::Impl {
    glui_detail::View* view = nullptr;
    std::deque<glui_detail::InputEvent> queue;
    std::vector<glui_detail::Action> actions;
    glui_detail::Layout layout;
    long frames = 0;
    long exposures = 0;  // frames that GLUT asked for
    uint64_t lastHash = 0;
    int framesSinceChange = 0;
    bool framePending = false;
    bool timerArmed = false;
    int timerDue = 0;  // GLUT time at which the armed timer fires
    bool inFrame = false;
    bool defocusRequested = false;
    bool editing = false;
    int x = 0;  // subwindow position and size in the parent
    int y = 0;
    int width = 0;
    int height = 0;
    int timerToken = 0;
};
