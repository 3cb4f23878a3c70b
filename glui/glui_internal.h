// Private to the control layer: the state of its controls and windows, which
// its files read directly, and what else they share. Nothing outside glui/
// (and its tests) includes this.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "glui/glui.h"

namespace glui_detail {

// The kinds of control, in the order of their rows in KINDS (kinds.cpp).
enum class Kind {
    Panel,
    Rollout,
    RadioGroup,
    RadioButton,
    EditText,
    Button,
    StaticText,
    TextBox,
    List,
    Column,
    Separator
};
constexpr int KIND_COUNT = static_cast<int>(Kind::Separator) + 1;

// What the layer keeps of every control. Each kind keeps its own data in a
// struct of its own below, made from this one; stateOf reads it.
struct ControlState {
    explicit ControlState(Kind kind) : kind(kind) {}
    ControlState(const ControlState&) = delete;
    ControlState& operator=(const ControlState&) = delete;
    virtual ~ControlState() = default;

    const Kind kind;
    GLUI* glui = nullptr;
    GLUI_Panel* parent = nullptr;
    std::string name;  // a static text's text too
    int id = -1;
    GLUI_CB callback;
    bool enabled = true;
    bool hidden = false;  // takes no room and is not drawn
    // The input clock when the control was last enabled: a press queued
    // before then was made on a greyed control.
    unsigned long enabledAt = 0;
    int w = 0;
    int alignment = GLUI_ALIGN_LEFT;
};

// Panels, rollouts and radio groups.
struct PanelState : ControlState {
    using ControlState::ControlState;
    std::vector<GLUI_Control*> items;
    int type = GLUI_PANEL_NONE;
    // Whether what it holds is laid out and drawn: not in a closed rollout.
    bool open = true;
};

// A rollout that keeps its width: the widest it was laid out at since it
// opened, 0 while closed.
struct RolloutState : PanelState {
    using PanelState::PanelState;
    bool keepWidth = false;
    float keptWidth = 0;
};

struct RadioGroupState : PanelState {
    using PanelState::PanelState;
    int* liveInt = nullptr;
    int intValue = 0;
};

struct RadioButtonState : ControlState {
    using ControlState::ControlState;
    int index = 0;  // its place in its group
};

struct ColumnState : ControlState {
    using ControlState::ControlState;
    bool bar = false;
};

struct EditTextState : ControlState {
    using ControlState::ControlState;
    float* liveFloat = nullptr;
    float value = 0;
    std::string text;
    float dragRate = 0;  // per logical pixel; 0: no dragging
};

// A static text (its text is its name) and a text box: the GLUT font asked
// for, null for the panels' own.
struct TextState : ControlState {
    using ControlState::ControlState;
    void* font = nullptr;
    // A static text's background, behind its box, when tinted.
    bool tinted = false;
    float tint[3] = {};
};

// A text box: its text, its size asked for, where each line starts, which
// line has the most characters, a count of the texts it was given, by which
// the drawing knows when to measure again, and the line to scroll into view
// in the next frame (-1 for none).
struct TextBoxState : TextState {
    using TextState::TextState;
    std::string text;
    int columns = 0;
    int lines = 0;
    std::vector<size_t> lineStarts;
    size_t longestLine = 0;
    unsigned long textVersion = 0;
    int showLine = -1;
};

// A list: its items (id, text), or the count of items whose texts are
// given as they are needed; the current one and the one to scroll into view
// in the next frame (-1 for none).
struct ListState : ControlState {
    using ControlState::ControlState;
    std::vector<std::pair<int, std::string>> items;
    int givenCount = 0;
    GLUI_List::ItemTexts givenTexts = nullptr;
    int current = -1;
    int showItem = -1;
    bool reversed = false;  // shown from the last item up
    // The text last asked of a given item.
    mutable std::string asked;
    int count() const { return givenTexts ? givenCount : static_cast<int>(items.size()); }
};

// A control's own data, in the struct of its kind.
template <typename S>
S& stateOf(const GLUI_Control* c) {
    return static_cast<S&>(*c->state);
}

// The kind that each class of control is made as: kindOf<GLUI_List>().
constexpr Kind kindOf(const GLUI_Panel*) { return Kind::Panel; }
constexpr Kind kindOf(const GLUI_Rollout*) { return Kind::Rollout; }
constexpr Kind kindOf(const GLUI_RadioGroup*) { return Kind::RadioGroup; }
constexpr Kind kindOf(const GLUI_RadioButton*) { return Kind::RadioButton; }
constexpr Kind kindOf(const GLUI_EditText*) { return Kind::EditText; }
constexpr Kind kindOf(const GLUI_Button*) { return Kind::Button; }
constexpr Kind kindOf(const GLUI_StaticText*) { return Kind::StaticText; }
constexpr Kind kindOf(const GLUI_TextBox*) { return Kind::TextBox; }
constexpr Kind kindOf(const GLUI_List*) { return Kind::List; }
constexpr Kind kindOf(const GLUI_Column*) { return Kind::Column; }
constexpr Kind kindOf(const GLUI_Separator*) { return Kind::Separator; }
template <typename T>
constexpr Kind kindOf() {
    return kindOf(static_cast<const T*>(nullptr));
}

// One input event of a subwindow, kept until a frame applies it.
struct InputEvent {
    enum Kind { Motion, Button, KeyDown, KeyUp, SpecialDown, SpecialUp, Leave };
    Kind kind = Motion;
    int code = 0;   // button, key or special key
    int state = 0;  // GLUT_DOWN or GLUT_UP for buttons
    int x = 0;
    int y = 0;
    int modifiers = -1;      // GLUT_ACTIVE_* when known, -1 for motion
    unsigned long time = 0;  // on the input clock, when it was delivered
    bool isTransition() const { return kind != Motion && kind != Leave; }
};

// What the user did during a frame, carried out after it.
struct Action {
    enum Kind { Press, Choose, Commit, Toggle, Select };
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

// Sizes the layout needs from the drawing.
struct Metrics {
    float lineHeight = 19;  // height of a one-line control (button, field)
    float fontHeight = 13;
    float padding = 4;      // horizontal padding inside frames
    float checkWidth = 19;  // the circle of a radio button with its gap
    float scale = 1;        // device pixels per logical pixel
    float (*textWidth)(const std::string& text) = nullptr;
    // The same for static texts in the fixed-width font.
    float fixedFontHeight = 13;
    float (*fixedTextWidth)(const std::string& text) = nullptr;
    // The width of a text box's text; null: its longest line measured with
    // the functions above.
    float (*boxTextWidth)(const GLUI_Control* box) = nullptr;
    float scrollbar = 14;  // width of a scroll bar
    // Height the window leaves for the content, 0 for no limit: text boxes
    // and lists show fewer lines to fit in it.
    float room = 0;
    // One item of a list, and the room around the items inside its box.
    float itemHeight = 19;
    float listPadding = 2;
};

// Whether a static text or a text box is drawn in the fixed-width font.
bool fixedWidth(const TextState& text);
// A text box shows at least this many lines, however little room is left.
constexpr size_t TEXT_BOX_MIN_LINES = 3;
// One line of a text box's text, without its line end.
std::string boxLine(const TextBoxState& box, size_t line);

// How far a window, a text box or a list is scrolled as the frame drew it,
// and its vertical scroll bar, in subwindow pixels (empty when it has none).
struct FrameScroll {
    float x = 0;
    float y = 0;
    float maxX = 0;
    float maxY = 0;
    Box bar;
};

// Where every visible control goes, for one frame.
struct Layout {
    std::unordered_map<const GLUI_Control*, Box> boxes;
    // Width of the label column of each edit field, and how far right of
    // the field's left edge its box starts (the label column and a gap).
    std::unordered_map<const GLUI_Control*, float> labelWidths;
    std::unordered_map<const GLUI_Control*, float> boxOffsets;
    // Behind a tinted static text: its column's width and a little more, and
    // half the spacing above and below, so that a column of them is one band.
    std::unordered_map<const GLUI_Control*, Box> tints;
    // Inside a framed panel, left and right; a panel's title starts there.
    float panelPad = 0;
    // The items of each list that the frame drew, by index: their visible
    // part in the box. Filled by the drawing, not by layOut.
    std::unordered_map<const GLUI_Control*, std::map<int, Box>> items;
    float width = 0;
    float height = 0;
    // Filled in by the drawing: the window's scroll and each text box's.
    FrameScroll scroll;
    std::unordered_map<const GLUI_Control*, FrameScroll> scrolls;
};

// Room in pixels around the content of a subwindow: the layout starts this
// far in, and the subwindow is sized to the content plus twice this.
constexpr int WINDOW_PAD = 8;
// The same in device pixels at the master's scale.
inline int windowPad() { return static_cast<int>(WINDOW_PAD * GLUI_Master.get_scale() + 0.5f); }

// Lays out the tree under root with its top-left corner at (x, y).
Layout layOut(GLUI_Panel* root, const Metrics& metrics, float x, float y);

// ---- One row for each kind of control (kinds.cpp): how it is laid out
// (layout.cpp), drawn (imgui_view.cpp) and clicked (testing.cpp).
struct Size {
    float w = 0;
    float h = 0;
};
class LayoutPass;
class Painter;

enum class Stretch { Never, Always, WhenLeftAligned };  // to its column's width
enum class Hit { Middle, Header };                      // where a click acts

struct KindRow {
    Kind kind;
    // It holds controls: its state is a PanelState, and a panel's enable and
    // disable reach what it holds.
    bool panel;
    // It takes set_font: its state is a TextState.
    bool font;
    Stretch stretch;
    Hit hit;
    // Its natural size, with everything it holds measured.
    Size (*measure)(LayoutPass& pass, GLUI_Control* c);
    // Places what it holds in its box; null when it holds nothing.
    void (*place)(LayoutPass& pass, GLUI_Control* c, const Box& box);
    // Emits its ImGui calls for one frame, with its box as placed.
    void (*paint)(Painter& painter, GLUI_Control* c, const Box& box);
};

extern const KindRow KINDS[KIND_COUNT];
inline const KindRow& rowOf(const GLUI_Control* c) { return KINDS[static_cast<int>(c->state->kind)]; }

// Each kind's functions of its row, named after it; kinds may share one.
Size measurePanel(LayoutPass& pass, GLUI_Control* c);
Size measureRollout(LayoutPass& pass, GLUI_Control* c);
Size measureRadioButton(LayoutPass& pass, GLUI_Control* c);
Size measureField(LayoutPass& pass, GLUI_Control* c);
Size measureButton(LayoutPass& pass, GLUI_Control* c);
Size measureStaticText(LayoutPass& pass, GLUI_Control* c);
Size measureTextBox(LayoutPass& pass, GLUI_Control* c);
Size measureList(LayoutPass& pass, GLUI_Control* c);
Size measureColumn(LayoutPass& pass, GLUI_Control* c);
Size measureSeparator(LayoutPass& pass, GLUI_Control* c);
void placePanel(LayoutPass& pass, GLUI_Control* c, const Box& box);
void placeRollout(LayoutPass& pass, GLUI_Control* c, const Box& box);
void paintPanel(Painter& painter, GLUI_Control* c, const Box& box);
void paintRollout(Painter& painter, GLUI_Control* c, const Box& box);
void paintRadioButton(Painter& painter, GLUI_Control* c, const Box& box);
void paintField(Painter& painter, GLUI_Control* c, const Box& box);
void paintButton(Painter& painter, GLUI_Control* c, const Box& box);
void paintStaticText(Painter& painter, GLUI_Control* c, const Box& box);
void paintTextBox(Painter& painter, GLUI_Control* c, const Box& box);
void paintList(Painter& painter, GLUI_Control* c, const Box& box);
void paintColumn(Painter& painter, GLUI_Control* c, const Box& box);
void paintSeparator(Painter& painter, GLUI_Control* c, const Box& box);

struct View;  // the ImGui side of one window

struct FrameResult {
    uint64_t hash = 0;  // of what was drawn, to tell when drawing is at rest
    float width = 0;    // content size
    float height = 0;
    bool editing = false;  // an edit field holds the keyboard
    // It carries the change of a dragged field, and no press or key waits:
    // the user watches the main window, whose frame that shows the change
    // comes first. The frame is not drawn; the window is drawn after.
    bool heldBack = false;
};

// ---- The ImGui side (imgui_view.cpp), the only file that knows ImGui.
View* createView();
// A frame laid out and not drawn: the size of the content in a window of
// that size.
FrameResult measure(GLUI& gui, View& view, int width, int height);
void destroyView(View* view);
// The view's font atlas and how many fonts it holds, for the tests.
const void* fontAtlas(const View* view);
int fontCount(const View* view);
FrameResult drawFrame(GLUI& gui, View& view, std::deque<InputEvent>& queue, bool defocus, int width, int height,
                      std::vector<Action>& actions, Layout& layout);
// Has the driver build what the frames draw with, in the window's context,
// with nothing shown.
void prepareDrawing(GLUI& gui, View& view);

// ---- Number texts (number_text.cpp).
// Number text in the classic locale: the shortest text that reads back as v.
std::string formatFloat(float v);
// Parses a whole text as a finite float in the classic locale; a comma
// counts as the decimal point.
bool parseFloat(const std::string& text, float& v);

// ---- The frame loop (frame_loop.cpp).
// Takes an input event into the window's queue; a frame applies it soon.
void deliver(GLUI* gui, InputEvent e);
// Applies the queued input, frame after frame, and carries out what the
// user did; does nothing when called from inside the window's own frame.
void runFrame(GLUI* gui);
// Asks for frames of the window until its drawing is at rest again.
void postRedisplay(GLUI* gui);
// Redraws the window of a control whose look changed.
void changed(GLUI* gui);
// Counts the input events delivered to any window so far.
unsigned long inputClock();
// No queued input, no frame or action pending.
bool atRest(const GLUI* gui);

// ---- Windows and input routing (master.cpp).
// Makes the window's subwindow current in the GL context it draws in, and
// after the drawing in GLUT's own context of the window again.
void beginDrawing(GLUI* gui);
void endDrawing(GLUI* gui);
// Tells the program that a subwindow has put a new frame on the screen.
void shown();
// Sizes the subwindow to content of this size and puts it back on its
// edge; true when its size changed.
bool fitToContent(GLUI* gui, float width, float height);
// A mouse button over a subwindow, and over the main window, as GLUT's
// callbacks pass them on.
void mouseIn(GLUI* gui, int button, int state, int x, int y, int modifiers);
void mainMouse(int button, int state, int x, int y);

// What the layer keeps of a window.
struct WindowState {
    int windowId = 0;
    int parentWindow = 0;
    int position = 0;
    int mainGfxWindow = -1;
    GLUI_Panel* mainPanel = nullptr;
    std::vector<GLUI_Control*> owned;  // every control, in creation order
    View* view = nullptr;
    std::deque<InputEvent> queue;
    std::vector<Action> actions;
    Layout layout;
    long frames = 0;
    long exposures = 0;  // frames that GLUT asked for
    uint64_t lastHash = 0;
    // What the window shows: the frame last swapped, its size, how many
    // swaps there were at that size, and whether GLUT asked for a frame
    // (an exposure) since.
    uint64_t shownHash = 0;
    int shownWidth = 0;
    int shownHeight = 0;
    int swapsAtSize = 0;
    bool mustShow = true;
    long swaps = 0;
    int framesSinceChange = 0;
    bool framePending = false;
    bool timerArmed = false;
    int timerDue = 0;  // GLUT time at which the armed timer fires
    bool inFrame = false;
    bool defocusRequested = false;
    bool editing = false;
    // The last frame was held back (FrameResult): the next draws what the
    // callbacks made of it before it applies more input, in GLUT's next
    // pass (the main window's frame comes in this one); whether the armed
    // timer was armed while the layer's timers ran, and so runs in a pass
    // to come.
    bool heldBack = false;
    bool waitsForNextPass = false;
    bool armedInTimers = false;
    // The subwindow's geometry last asked of GLUT (x, y, width, height).
    int placed[4] = {0, 0, 0, 0};
    int madeWidth = 0;  // the size it was made at
    int madeHeight = 0;
    // Frames wait for GLUT's first display of the subwindow: drawn before
    // the server shows it, they are lost.
    bool exposed = false;
    int x = 0;  // subwindow position and size in the parent
    int y = 0;
    int width = 0;
    int height = 0;
    int timerToken = 0;
};

// A window with its main panel and no GLUT subwindow yet; the layout's unit
// tests use it as it is.
GLUI* newWindow(int parentWindow, int position);

}  // namespace glui_detail
