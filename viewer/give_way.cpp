// A heavy frame of the 3D view gives way to a click or a key that waits (on
// a panel, say): it stops before its swap, the input is handled, and the
// frame is drawn again. The motion of a drag in the view waits for the
// frame, so that the view it moves is always whole.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>

#include <chrono>

#include "viewer/viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a frame looks: far below what a click may wait, far above
// what a look costs.
constexpr auto LOOK_EVERY = std::chrono::milliseconds(20);

bool inFrame = false;
bool gaveWay = false;
Clock::time_point lastLook;

// freeglut takes the pointer and the keys through XInput 2 where the server
// has it: a press then comes as a generic event of that extension.
int inputExtension = -1;

// Notes a press of a button or a key, and keeps every event queued. The
// motion and the release of a drag that began before the frame are no
// reason to give way.
Bool notePress(Display*, XEvent* e, XPointer found) {
    bool press = e->type == ButtonPress || e->type == KeyPress;
    if (e->type == GenericEvent && e->xcookie.extension == inputExtension)
        press = e->xcookie.evtype == XI_ButtonPress || e->xcookie.evtype == XI_KeyPress;
    if (press) *reinterpret_cast<bool*>(found) = true;
    return False;
}

// XCheckIfEvent reads what the connection holds without waiting, and with a
// test that takes nothing it leaves the queue as it was.
bool pressWaits() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return false;
    if (inputExtension < 0) {
        int event = 0, error = 0;
        if (!XQueryExtension(display, "XInputExtension", &inputExtension, &event, &error)) inputExtension = 0;
    }
    bool found = false;
    XEvent e;
    XCheckIfEvent(display, &e, notePress, reinterpret_cast<XPointer>(&found));
    return found;
}

}  // namespace

void beginFrameThatGivesWay() {
    inFrame = true;
    gaveWay = false;
    lastLook = Clock::now();
}

bool givesWay() {
    if (!inFrame || gaveWay) return gaveWay;
    const Clock::time_point now = Clock::now();
    if (now - lastLook < LOOK_EVERY) return false;
    lastLook = now;
    // Drawn as it goes: a frame that gives way then leaves little for the
    // switch to the panel's context to wait for.
    glFlush();
    gaveWay = pressWaits();
    return gaveWay;
}

bool endFrameThatGivesWay() {
    inFrame = false;
    return gaveWay;
}
