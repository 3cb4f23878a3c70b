// A display connection or a main window that goes away, told by Xlib's
// error handlers and freeglut's window status.
#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "platform/platform.h"

namespace {

void (*endFor)(const char* what) = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    // Any X error means a request on a window or drawable that is gone:
    // the program makes none that can fail otherwise.
    char text[80];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[160];
    std::snprintf(line, sizeof line, "the main window is gone (X error: %s)", text);
    endFor(line);
    return 0;
}

int onXIOError(Display*) {
    endFor("the connection to the display was lost");
    return 0;
}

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

void reportLostDisplayTo(void (*end)(const char* what)) {
    endFor = end;
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
    glutWindowStatusFunc(onWindowStatus);
}
