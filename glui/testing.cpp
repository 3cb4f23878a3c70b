// Test access: acts on controls through the same input path as real events.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <type_traits>

#include "glui/glui_internal.h"
#include "glui/testing.h"

using glui_detail::InputEvent;

namespace glui_testing {

namespace {

// Ends the process, so with this handler in place an action that fails never gets to return its
// false.
void abortOnFailure(const std::string& message) {
    std::fprintf(stderr, "glui_testing: %s\n", message.c_str());
    std::abort();
}

// Never null, because onFailure swaps a null handler for abortOnFailure; fail can therefore call
// it without a check.
FailureHandler failureHandler = abortOnFailure;

// Lets an action report and give up in one return statement. The caller sees the false only if the
// handler returns.
bool fail(const std::string& message) {
    failureHandler(message);
    return false;
}

InputEvent keyEvent(InputEvent::Kind kind, int code, int modifiers) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.modifiers = modifiers;
    return e;
}

// Modifiers travel as flags on both events; no press of Ctrl or Shift itself is sent.
void key(GLUI* gui, int code, int modifiers = 0) {
    glui_detail::deliver(gui, keyEvent(InputEvent::KeyDown, code, modifiers));
    glui_detail::deliver(gui, keyEvent(InputEvent::KeyUp, code, modifiers));
}

// Where a click on the control lands, in its subwindow's pixels; false if
// it was not drawn.
bool target(const GLUI_Control* control, int& x, int& y) {
    // Positions come from the layout of the last drawn frame, so they lag behind changes that no
    // frame has drawn yet. On false, x and y keep the caller's values.
    const glui_detail::WindowState& s = *control->get_glui()->state;
    auto it = s.layout.boxes.find(control);
    if (it == s.layout.boxes.end()) return false;
    const glui_detail::Box& b = it->second;
    // Rollouts react to their header, other controls anywhere inside.
    float h = glui_detail::rowOf(control).hit == glui_detail::Hit::Header ? 4 : b.h / 2;
    // The fraction is dropped: a box at x 10 with width 101 gives 60.
    x = static_cast<int>(b.x + b.w / 2);
    y = static_cast<int>(b.y + h);
    return true;
}

// Whether that point of the window's pixels is inside it, not scrolled away.
bool inWindow(const GLUI* gui, int x, int y) {
    const glui_detail::WindowState& s = *gui->state;
    // The right and bottom edges are exclusive: in a window 200 wide, x 199 is inside and x 200 is
    // not.
    return x >= 0 && y >= 0 && x < s.width && y < s.height;
}

// The code is passed on as it is, so wheel can send 3 and 4 through here as click sends the left
// button.
void button(GLUI* gui, int code, int x, int y) {
    glui_detail::mouseIn(gui, code, GLUT_DOWN, x, y, 0);
    glui_detail::mouseIn(gui, code, GLUT_UP, x, y, 0);
}

// Box positions count from the subwindow's corner; adding the subwindow's own position makes them
// main-window pixels.
Rect onScreen(const glui_detail::WindowState& s, const glui_detail::Box& b) {
    Rect r;
    r.x = s.x + static_cast<int>(b.x);
    r.y = s.y + static_cast<int>(b.y);
    r.w = static_cast<int>(b.w);
    r.h = static_cast<int>(b.h);
    return r;
}

Scroll scrollOf(const glui_detail::WindowState& s, const glui_detail::FrameScroll& from) {
    Scroll out;
    out.x = static_cast<int>(from.x);
    out.y = static_cast<int>(from.y);
    out.maxX = static_cast<int>(from.maxX);
    out.maxY = static_cast<int>(from.maxY);
    // Converting an empty bar would still add the window's position, so it is skipped and the Rect
    // stays all 0.
    if (from.bar.h > 0) out.bar = onScreen(s, from.bar);
    return out;
}

void motion(GLUI* gui, InputEvent::Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    glui_detail::deliver(gui, e);
}

}  // namespace

template <typename T>
T* as(GLUI_Control* control) {
    if (!control) return nullptr;
    const glui_detail::Kind kind = control->state->kind;
    // Several kinds count as a panel, so GLUI_Panel is decided by the row's flag; every other
    // class needs its exact kind. Both arms are compiled for each T, so kindOf must accept
    // GLUI_Panel too.
    const bool made =
        std::is_same<T, GLUI_Panel>::value ? glui_detail::rowOf(control).panel : kind == glui_detail::kindOf<T>();
    return made ? static_cast<T*>(control) : nullptr;
}

template <typename T>
const T* as(const GLUI_Control* control) {
    // Casting const away is harmless here: the other overload only reads the control, and the
    // result is const again on return.
    return as<T>(const_cast<GLUI_Control*>(control));
}

// The template bodies live in this file, so other files can link only the instantiations listed
// below. A new control class needs its own line here.
#define GLUI_TESTING_AS(T)                     \
    template T* as<T>(GLUI_Control * control); \
    template const T* as<T>(const GLUI_Control* control)
GLUI_TESTING_AS(GLUI_Panel);
GLUI_TESTING_AS(GLUI_Rollout);
GLUI_TESTING_AS(GLUI_RadioGroup);
GLUI_TESTING_AS(GLUI_RadioButton);
GLUI_TESTING_AS(GLUI_EditText);
GLUI_TESTING_AS(GLUI_Button);
GLUI_TESTING_AS(GLUI_StaticText);
GLUI_TESTING_AS(GLUI_TextBox);
GLUI_TESTING_AS(GLUI_List);
GLUI_TESTING_AS(GLUI_Column);
GLUI_TESTING_AS(GLUI_Separator);
#undef GLUI_TESTING_AS

GLUI_Control* find(GLUI* window, const std::string& label, int n) {
    if (!window) return nullptr;
    for (GLUI_Control* c : window->state->owned) {
        auto* field = as<GLUI_EditText>(c);
        bool match = c->get_name() == label || (field && field->get_text() == label);
        // n counts down on matches only, since && skips the decrement otherwise. With n = 1 the
        // first match lowers it to 0 and the second is returned. A control whose name and text
        // both match counts once.
        if (match && n-- == 0) return c;
    }
    return nullptr;
}

Rect rect(const GLUI_Control* control) {
    Rect r;
    if (!control) return r;
    const glui_detail::WindowState& s = *control->get_glui()->state;
    auto it = s.layout.boxes.find(control);
    if (it == s.layout.boxes.end()) return r;
    return onScreen(s, it->second);
}

bool visible(const GLUI_Control* control) {
    if (!control) return false;
    const glui_detail::WindowState& s = *control->get_glui()->state;
    return s.layout.boxes.count(control) > 0;
}

void moveTo(GLUI_Control* control) {
    int x = 0, y = 0;
    // Unlike click, this neither settles nor reports a failure: a control that is not drawn leaves
    // the pointer where it was.
    if (control && target(control, x, y)) motion(control->get_glui(), InputEvent::Motion, x, y);
}

void leave(GLUI* window) {
    if (window) motion(window, InputEvent::Leave, 0, 0);
}

void typeKeys(GLUI* window, const std::string& keys) {
    if (!window) return;
    // Unsigned, so that a byte such as 0xE9 is sent as 233 and not as a negative code where char
    // is signed.
    for (unsigned char c : keys) key(window, c);
}

Rect windowRect(const GLUI* window) {
    Rect r;
    if (!window) return r;
    const glui_detail::WindowState& s = *window->state;
    r.x = s.x;
    r.y = s.y;
    r.w = s.width;
    r.h = s.height;
    return r;
}

FailureHandler onFailure(FailureHandler handler) {
    FailureHandler previous = failureHandler;
    failureHandler = handler ? handler : abortOnFailure;
    return previous;
}

bool click(GLUI_Control* control) {
    int x = 0, y = 0;
    if (!control) return fail("click on no control");
    // A window that has not drawn its first frame has no layout yet.
    if (!target(control, x, y)) settle();
    if (!target(control, x, y)) return fail("click on \"" + control->get_name() + "\", which is not drawn");
    GLUI* gui = control->get_glui();
    // A box in the layout may still lie outside the window, so being drawn is not enough to be
    // clickable.
    if (!inWindow(gui, x, y))
        return fail("click on \"" + control->get_name() + "\", which is scrolled out of its window");
    motion(gui, InputEvent::Motion, x, y);
    button(gui, GLUT_LEFT_BUTTON, x, y);
    return true;
}

Rect itemRect(const GLUI_List* list, int index) {
    Rect r;
    if (!list) return r;
    const glui_detail::WindowState& s = *list->get_glui()->state;
    auto items = s.layout.items.find(list);
    if (items == s.layout.items.end()) return r;
    auto it = items->second.find(index);
    if (it == items->second.end()) return r;
    return onScreen(s, it->second);
}

bool clickItem(GLUI_List* list, int index) {
    if (!list) return fail("click on an item of no list");
    if (itemRect(list, index).w == 0) settle();
    const Rect r = itemRect(list, index);
    if (r.w == 0 || r.h == 0) return fail("click on item " + std::to_string(index) + ", which is not drawn");
    GLUI* gui = list->get_glui();
    // itemRect answers in main-window pixels but input takes the subwindow's, so its position
    // comes off again: with the subwindow at 300, an item at 310 and 80 wide is clicked at 10 + 40
    // = 50.
    const int x = r.x - gui->state->x + r.w / 2, y = r.y - gui->state->y + r.h / 2;
    motion(gui, InputEvent::Motion, x, y);
    button(gui, GLUT_LEFT_BUTTON, x, y);
    return true;
}

void wheel(GLUI_Control* control, int notches) {
    int x = 0, y = 0;
    if (!control || !target(control, x, y)) return;
    GLUI* gui = control->get_glui();
    // Over the part of it that is in the window.
    const glui_detail::WindowState& s = *gui->state;
    // In a window 600 high, a middle at 750 becomes 599. The outer max keeps y at 0 even when the
    // height is 0.
    y = std::max(0, std::min(y, s.height - 1));
    motion(gui, InputEvent::Motion, x, y);
    // Each notch is a full press and release of button 4 (positive) or 3 (negative); 0 notches
    // only moves the pointer.
    for (int i = 0; i < std::abs(notches); ++i) button(gui, notches > 0 ? 4 : 3, x, y);
}

void drag(GLUI* window, int fromX, int fromY, int toX, int toY, int modifiers) {
    if (!window) return;
    const glui_detail::WindowState& s = *window->state;
    motion(window, InputEvent::Motion, fromX - s.x, fromY - s.y);
    glui_detail::mouseIn(window, GLUT_LEFT_BUTTON, GLUT_DOWN, fromX - s.x, fromY - s.y, modifiers);
    // In steps, as a hand moves.
    for (int i = 1; i <= 8; ++i)
        motion(window, InputEvent::Motion, fromX - s.x + (toX - fromX) * i / 8, fromY - s.y + (toY - fromY) * i / 8);
    // The last step above, i = 8, already reached this point, because the product is taken before
    // the division: a drag of 20 pixels passes 2, 5, 7, 10, 12, 15, 17 and 20.
    glui_detail::mouseIn(window, GLUT_LEFT_BUTTON, GLUT_UP, toX - s.x, toY - s.y, modifiers);
}

Scroll scroll(const GLUI* window) { return window ? scrollOf(*window->state, window->state->layout.scroll) : Scroll(); }

Scroll scroll(const GLUI_Control* textBox) {
    if (!textBox) return Scroll();
    const glui_detail::WindowState& s = *textBox->get_glui()->state;
    auto it = s.layout.scrolls.find(textBox);
    return it == s.layout.scrolls.end() ? Scroll() : scrollOf(s, it->second);
}

bool typeAndCommit(GLUI_EditText* field, const std::string& text, bool viaEnter) {
    if (!field) return fail("typing into no field");
    // click has already reported the failure, so it is only passed on.
    if (!click(field)) return false;
    GLUI* gui = field->get_glui();
    key(gui, 1, GLUT_ACTIVE_CTRL);  // Ctrl+A: the whole text is replaced
    for (unsigned char c : text) key(gui, c);
    // Enter follows the characters along the same path, so their order holds without settling.
    if (viaEnter) {
        key(gui, 13);
        return true;
    }
    // A click into the main window once the text is in.
    settle();
    // This click does not pass through the field's window queue, so without the settle before it
    // the commit could overtake characters still waiting there.
    clickMain(gui);
    return true;
}

void clickMain(GLUI* window) {
    if (!window) return;
    int main = window->state->parentWindow;
    // glutGet measures the current window, so the main one must be current first.
    glutSetWindow(main);
    int x = glutGet(GLUT_WINDOW_WIDTH) / 2, y = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    glui_detail::mainMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    // Set again because handling the press may have made another window current.
    glutSetWindow(main);
    glui_detail::mainMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

bool settle(int maxMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    for (;;) {
        glutMainLoopEvent();
        bool rest = true;
        // With no windows open, rest stays true and one pass of the loop is enough.
        for (GLUI* g : GLUI_Master.windows()) rest = rest && glui_detail::atRest(g);
        if (rest) return true;
        // Checked after rest, so a pass that reaches rest late still counts, and even a maxMs of 0
        // gets one pass.
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

long frames(const GLUI* window) { return window ? window->state->frames : 0; }

long exposures(const GLUI* window) { return window ? window->state->exposures : 0; }

long swaps(const GLUI* window) { return window ? window->state->swaps : 0; }

const void* fontAtlas(const GLUI* window) { return window ? glui_detail::fontAtlas(window->state->view) : nullptr; }

int fontCount(const GLUI* window) { return window ? glui_detail::fontCount(window->state->view) : 0; }

long queued(const GLUI* window) { return window ? static_cast<long>(window->state->queue.size()) : 0; }

void setOpen(GLUI_Rollout* rollout, bool open) {
    if (!rollout || rollout->is_open() == open) return;
    // No input event stands behind this write, so the window has to be told of the change
    // separately.
    glui_detail::stateOf<glui_detail::PanelState>(rollout).open = open;
    glui_detail::changed(rollout->get_glui());
}

void redraw(GLUI* window) {
    if (!window) return;
    // Drawing may switch GLUT's current window, so the caller's is put back afterwards; 0 means
    // there was none.
    int current = glutGetWindow();
    // Drawn and swapped like a frame GLUT asks for, also when it repeats the
    // picture shown: what a benchmark of a frame must time.
    window->state->mustShow = true;
    glui_detail::runFrame(window);
    if (current) glutSetWindow(current);
}

bool editing(const GLUI* window) { return window && window->state->editing; }

}  // namespace glui_testing
