// A heavy frame of the 3D view gives way to a click or a key that waits (on
// a panel, say): it stops before its swap, the input is handled, and the
// frame is drawn again. A click is whole only at its release, which comes
// a moment after the press: the frame drawn again after a press gives way
// to a release too. The motion of a drag in the view waits for the frame,
// so that the view it moves is always whole.
#include <GL/glut.h>

#include <chrono>

#include "platform/platform.h"
#include "viewer/viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a frame looks: a click is answered within a panel frame or
// two of its release, and a look, with the flush that lets the panel's
// frame start at once, costs the heavy frame nothing measurable (the
// panel response benchmark).
constexpr auto LOOK_EVERY = std::chrono::milliseconds(1);

bool inFrame = false;
bool gaveWay = false;
Clock::time_point lastLook;
// A frame gave way to the press of a button whose release has not been
// seen since.
bool releaseAwaited = false;
bool gaveWayToPress = false;

}  // namespace

void beginFrameThatGivesWay() {
    inFrame = true;
    gaveWay = false;
    gaveWayToPress = false;
    lastLook = Clock::now();
}

bool givesWay() {
    // Outside a frame (Save picture draws the view, say) nothing gives way,
    // whatever the last frame did.
    if (!inFrame) return false;
    if (gaveWay) return true;
    const Clock::time_point now = Clock::now();
    if (now - lastLook < LOOK_EVERY) return false;
    lastLook = now;
    // Drawn as it goes: a frame that gives way then leaves little for the
    // switch to the panel's context to wait for.
    glFlush();
    const WaitingInput w = waitingInput();
    gaveWayToPress = w.buttonPress;
    gaveWay = w.buttonPress || w.keyPress || (releaseAwaited && w.buttonRelease);
    return gaveWay;
}

bool endFrameThatGivesWay() {
    inFrame = false;
    // Awaited only by the frame right after: a whole frame, or one that gave
    // way to the release, ends the wait.
    releaseAwaited = gaveWay && gaveWayToPress;
    return gaveWay;
}
