// Linked into the panels' in-window tests with -Wl,--wrap=glutTimerFunc.
// A step that is late is armed with no delay, and GLUT runs a timer armed
// with no delay in the same pass of its loop as the one that armed it: on a
// busy machine several steps would run before a test stepping the loop could
// look at the first. At least 1 ms puts each late step in a pass of its own,
// so that a test sees every step; a chain on time is not changed. A test of
// how late steps run turns it off.
// Each armed step is also kept until it has run, so that a test can wait for
// a step that must come, a stopped chain's pending one too, however late.
#include <GL/freeglut.h>

#include <map>

#include "tests/panels/window_fixture.h"

extern "C" void __real_glutTimerFunc(unsigned int ms, void (*callback)(int), int value);

namespace panels_test {
bool lateStepsInPassesOfTheirOwn = true;

namespace {
// By the number each step was armed as: the value it carries.
std::map<int, int> pendingSteps;
int armedSteps = 0;

void runStep(int number) {
    auto step = pendingSteps.find(number);
    const int value = step->second;
    pendingSteps.erase(step);
    animationTick(value);
}
}  // namespace

int stepsArmed() { return armedSteps; }

bool stepsRan(int upTo) { return pendingSteps.empty() || pendingSteps.begin()->first > upTo; }
}  // namespace panels_test

extern "C" void __wrap_glutTimerFunc(unsigned int ms, void (*callback)(int), int value) {
    using namespace panels_test;
    if (callback != animationTick) return __real_glutTimerFunc(ms, callback, value);
    if (lateStepsInPassesOfTheirOwn && ms == 0) ms = 1;
    pendingSteps[++armedSteps] = value;
    __real_glutTimerFunc(ms, runStep, armedSteps);
}
