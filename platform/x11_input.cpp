// Whether a press waits in the X connection of the current GL context.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>

#include "platform/platform.h"

namespace {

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

}  // namespace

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
