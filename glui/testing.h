// The control layer's test access: find controls by label, act on them as a
// user would, and read where they are on screen. Actions go through the same
// input path as real events; call glui_testing::settle() (or step the main
// loop) to let them take effect. For tests and benchmarks only: it has a
// target of its own, quorlen_glui_testing, which the program does not link.
#pragma once

#include <string>

#include "glui/glui.h"

namespace glui_testing {

struct Rect {
    int x = 0;  // relative to the top-left corner of the main (parent) window
    int y = 0;
    int w = 0;
    int h = 0;
};

// The control as the class it was made as, or null when it was made as
// another (a rollout and a radio group are panels too): for walking the tree
// and reading each control's own values.
template <typename T>
T* as(GLUI_Control* control);
template <typename T>
const T* as(const GLUI_Control* control);

// The n-th control (0-based, in creation order) whose name or text equals label.
GLUI_Control* find(GLUI* window, const std::string& label, int n = 0);
// Screen rectangle of the control's last drawn frame, in main-window pixels.
Rect rect(const GLUI_Control* control);
// Whether the control was visible (drawn) in the last frame; controls inside
// a closed rollout are not.
bool visible(const GLUI_Control* control);

// What happens when an action cannot be done as asked, such as a click on
// a control that is not drawn: by default the message goes to standard error
// and the process aborts; a test framework may report it as a failure.
// Returns the handler that was in place.
using FailureHandler = void (*)(const std::string& message);
FailureHandler onFailure(FailureHandler handler);

// Press and release the left button over the control (button, radio button,
// rollout header, edit field). A control that is not drawn, or is scrolled
// out of its window, cannot be clicked: that is a failure, and the result
// is false.
bool click(GLUI_Control* control);
// The visible part of a list's item in the last drawn frame, in main-window
// pixels; w and h are 0 when the item was not drawn (scrolled out of view,
// or the list hidden).
Rect itemRect(const GLUI_List* list, int index);
// Press and release the left button over the item; an item that is not
// drawn cannot be clicked: that is a failure, and the result is false.
bool clickItem(GLUI_List* list, int index);
// Activate the field, replace its text by text, then commit with Enter
// (or, with viaEnter false, by a click into the main window).
bool typeAndCommit(GLUI_EditText* field, const std::string& text, bool viaEnter = true);

// Press and release the left button in the middle of the window's main
// (parent) window, through the main window's mouse wrapper, at once.
void clickMain(GLUI* window);

// Runs the main loop until every GLUI window is at rest (no queued input,
// no pending redraw), for at most maxMs milliseconds. Returns whether rest
// was reached.
bool settle(int maxMs = 20000);
// Number of frames a GLUI window has drawn so far, and how many of them
// GLUT asked for because the window was exposed (e.g. uncovered by another
// window).
long frames(const GLUI* window);
long exposures(const GLUI* window);
// How many of the frames were shown (swapped).
long swaps(const GLUI* window);
// The font atlas that the window draws with (one for every window at a
// scale), and how many fonts it holds.
const void* fontAtlas(const GLUI* window);
int fontCount(const GLUI* window);
// Input events that the window holds and no frame has applied yet.
long queued(const GLUI* window);
// Whether an edit field of the window holds the keyboard.
bool editing(const GLUI* window);
// The subwindow itself, in main-window pixels.
Rect windowRect(const GLUI* window);
// Presses and releases each character of keys (27 is Escape, 13 Enter) as
// if typed with the pointer over the window.
void typeKeys(GLUI* window, const std::string& keys);
// Opens or closes a rollout at once, as no program can: for a test that puts
// the program back to how it started. A user clicks the header instead.
void setOpen(GLUI_Rollout* rollout, bool open);
// Draws one frame of the window at once and shows it, as an exposure would.
void redraw(GLUI* window);
// Moves the pointer over the control, or out of its window.
void moveTo(GLUI_Control* control);
void leave(GLUI* window);
// Turns the mouse wheel over the control by that many notches, down (towards
// the end) when positive, with the pointer where a click would land.
void wheel(GLUI_Control* control, int notches);
// Presses the left button at one point of the window, drags to another and
// releases it there, in main-window pixels, the modifiers (GLUT_ACTIVE_*)
// held throughout.
void drag(GLUI* window, int fromX, int fromY, int toX, int toY, int modifiers = 0);

// How far a window, a text box or a list is scrolled, and the most it can be, in
// pixels; its vertical scroll bar in main-window pixels (all 0 for none).
struct Scroll {
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    Rect bar;
};
Scroll scroll(const GLUI* window);
Scroll scroll(const GLUI_Control* textBox);

}  // namespace glui_testing
