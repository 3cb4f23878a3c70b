// Linked into the panels' in-window tests with -Wl,--wrap=glutTimerFunc.
// A step that is late is armed with no delay, and GLUT runs a timer armed
// with no delay in the same pass of its loop as the one that armed it: on a
// busy machine several steps would run before a test stepping the loop could
// look at the first. At least 1 ms puts each late step in a pass of its own,
// so that a test sees every step; a chain on time is not changed. A test of
// how late steps run turns it off.
#include <GL/freeglut.h>

#include "tests/panels/window_fixture.h"

extern "C" void __real_glutTimerFunc(unsigned int ms, void (*callback)(int), int value);

namespace panels_test {
bool lateStepsInPassesOfTheirOwn = true;
}

extern "C" void __wrap_glutTimerFunc(unsigned int ms, void (*callback)(int), int value) {
    if (panels_test::lateStepsInPassesOfTheirOwn && callback == animationTick && ms == 0) ms = 1;
    __real_glutTimerFunc(ms, callback, value);
}
