// What the process does when its surroundings fail it: no display, a display
// connection or a main window that goes away, a file-size limit.
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "platform/platform.h"

namespace {

// Xlib's own handlers call exit, which runs the exit handlers of freeglut
// and Mesa from inside a GL call that holds their locks: the process then
// waits for ever. Without the display or the window nothing can go on, and
// nothing can be saved: one line, and out at once.
[[noreturn]] void endForLostDisplay(const char* what) {
    std::fprintf(stderr, "quorlen: %s\n", what);
    std::fflush(stdout);
    std::_Exit(1);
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

void endOnLostDisplay() { reportLostDisplayTo(endForLostDisplay); }

void failWritesOverSizeLimit() { ignoreFileSizeLimit(); }
