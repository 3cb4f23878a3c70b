// What the process does when its surroundings fail it: no display, a display
// connection or a main window that goes away, a file-size limit.
#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/app.h"

namespace {

// Xlib's own handlers call exit, which runs the exit handlers of freeglut
// and Mesa from inside a GL call that holds their locks: the process then
// waits for ever. Without the display or the window nothing can go on, and
// nothing can be saved: one line, and out at once.
[[noreturn]] void endForLostDisplay(const char* what) {
    std::fprintf(stderr, "quorlen: %s\n", what);
    std::fflush(stdout);
    _exit(1);
}

int onXError(Display* display, XErrorEvent* error) {
    // Any X error means a request on a window or drawable that is gone:
    // the program makes none that can fail otherwise.
    char text[80];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[160];
    std::snprintf(line, sizeof line, "the main window is gone (X error: %s)", text);
    endForLostDisplay(line);
}

int onXIOError(Display*) { endForLostDisplay("the connection to the display was lost"); }

// freeglut ignores the destruction of a window; what it does report is the
// unmapping that comes first. A window that was only iconified answers the
// query; one that was destroyed makes it fail, and onXError ends the program.
void onWindowStatus(int state) {
    if (state != GLUT_HIDDEN) return;
    Display* display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
}

}  // namespace

void endForNoDisplay(const char* displayName) {
    const char* environment = std::getenv("DISPLAY");
    if (!displayName && (!environment || !*environment))
        std::fputs(
            "quorlen: no X display (DISPLAY is not set and no -display given); "
            "start it from a graphical session.\n",
            stderr);
    else
        std::fprintf(stderr, "quorlen: no X display (cannot open '%s'); start it from a graphical session.\n",
                     displayName ? displayName : environment);
    std::exit(1);
}

void endOnLostDisplay() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
    glutWindowStatusFunc(onWindowStatus);
}

void failWritesOverSizeLimit() {
    // A write past the limit then fails with EFBIG, and Save reports it like
    // a full disk, instead of the signal ending the process.
    signal(SIGXFSZ, SIG_IGN);
}
