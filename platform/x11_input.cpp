// Which presses and releases wait in the X connection of the current GL
// context.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>

#include "platform/platform.h"

namespace {

// freeglut takes the pointer and the keys through XInput 2 where the server
// has it: a press then comes as a generic event of that extension.
int inputExtension = -1;

// Notes the presses and releases, and keeps every event queued.
Bool noteInput(Display*, XEvent* e, XPointer found) {
    WaitingInput& w = *reinterpret_cast<WaitingInput*>(found);
    int type = e->type;
    if (type == GenericEvent && e->xcookie.extension == inputExtension) {
        const int xi = e->xcookie.evtype;
        type = xi == XI_ButtonPress     ? ButtonPress
               : xi == XI_KeyPress      ? KeyPress
               : xi == XI_ButtonRelease ? ButtonRelease
                                        : 0;
    }
    w.buttonPress = w.buttonPress || type == ButtonPress;
    w.keyPress = w.keyPress || type == KeyPress;
    w.buttonRelease = w.buttonRelease || type == ButtonRelease;
    return False;
}

}  // namespace

// XCheckIfEvent reads what the connection holds without waiting, and with a
// test that takes nothing it leaves the queue as it was.
WaitingInput waitingInput() {
    WaitingInput w;
    Display* display = glXGetCurrentDisplay();
    if (!display) return w;
    if (inputExtension < 0) {
        int event = 0, error = 0;
        if (!XQueryExtension(display, "XInputExtension", &inputExtension, &event, &error)) inputExtension = 0;
    }
    XEvent e;
    XCheckIfEvent(display, &e, noteInput, reinterpret_cast<XPointer>(&w));
    return w;
}
