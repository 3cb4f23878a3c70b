// How soon a panel shows its response to a click while the 3D view is slow
// to draw: a real X click (sent with XTest, as xdotool sends it) on a radio
// button of the primitives panel, timed from the moment it is sent to the
// swap of the panel frame that shows that radio button chosen. With 200,000
// solids of 10 transformations each, against the same click with the scene
// empty, the two in turns, each first in every other turn. The click also
// asks for a redraw of the main window, which takes about as long as the
// frame figure beside it; a second click, sent 300 ms into that redraw from
// a connection of its own as a user's would come, is timed the same way,
// against the click from rest.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "solids/solids.h"
#include "support/support.h"
#include "viewer/viewer.h"

extern "C" void __real_glutSwapBuffers();

namespace {

constexpr int SCENE_SOLIDS = 200000;
constexpr int TRANSFORMATIONS = 10;
constexpr int RUNS = 5;
// How long a hand holds the button of a click.
constexpr int HOLD_MS = 80;

using Clock = std::chrono::steady_clock;

// Set while a click waits for its response: the type the panel must show.
int awaitedType = -1;
Clock::time_point responded;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void buildHeavyScene() {
    scene.clear();
    for (int i = 0; i < SCENE_SOLIDS; i++) {
        scene.createPrimitive(ICOSAHEDRON, 0, 0, 0, 0);
        for (int k = 1; k < TRANSFORMATIONS; k++) scene.addTransformation(ROTATE, 0, 1, 0, 36);
        scene.addTransformation(TRANSLATE, (i % 400 - 200) * 0.25f, 0, (i / 400 - 250) * 0.25f, 0);
    }
}

double frameMs() {
    glutSetWindow(mainWindow);
    const auto start = Clock::now();
    display();
    glFinish();
    return ms(Clock::now() - start);
}

// Where a control's centre is on the screen.
void screenPoint(const GLUI_Control* c, int& x, int& y) {
    Display* dpy = glXGetCurrentDisplay();
    glutSetWindow(mainWindow);
    Window child;
    const glui_testing::Rect r = glui_testing::rect(c);
    XTranslateCoordinates(dpy, glXGetCurrentDrawable(), DefaultRootWindow(dpy), r.x + r.w / 2, r.y + r.h / 2, &x, &y,
                          &child);
}

// Moves the pointer onto the radio button of that solid with real X input.
void pointAtRadio(int index) {
    GLUI_Control* radio = glui_testing::find(primitivesPanel, SOLIDS[index].name);
    int x, y;
    screenPoint(radio, x, y);
    Display* dpy = glXGetCurrentDisplay();
    XTestFakeMotionEvent(dpy, -1, x, y, 0);
    XSync(dpy, False);
}

// Clicks the radio button of that solid with real X input; the time until
// the panel showed it chosen, or a negative number if it never did.
double clickResponse(int index) {
    pointAtRadio(index);
    Display* dpy = glXGetCurrentDisplay();
    glui_testing::settle(60000);
    awaitedType = index;
    const auto start = Clock::now();
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XFlush(dpy);
    if (!support::stepUntil([] { return awaitedType < 0; }, 120000)) return -1;
    const double response = ms(responded - start);
    glui_testing::settle(60000);
    return response;
}

// After a click from rest on one radio button, a click on the other made
// 300 ms into the redraw of the 3D view that the first asked for: the time
// from that second click until the panel showed it, or a negative number.
double clickDuringRedraw(int first, int second, int intoMs = 300, int holdMs = 0) {
    if (clickResponse(first) < 0) return -1;
    pointAtRadio(second);
    // The redraw that the second click meets: the first's again.
    glutSetWindow(mainWindow);
    glutPostRedisplay();
    awaitedType = second;
    Clock::time_point sent;
    Display* own = XOpenDisplay(nullptr);
    if (!own) return -1;
    std::thread user([&sent, own, intoMs, holdMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(intoMs));
        XTestFakeButtonEvent(own, 1, True, 0);
        XFlush(own);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        sent = Clock::now();
        XTestFakeButtonEvent(own, 1, False, 0);
        XFlush(own);
    });
    const bool shown = support::stepUntil([] { return awaitedType < 0; }, 120000);
    user.join();
    XCloseDisplay(own);
    if (!shown) return -1;
    const double response = ms(responded - sent);
    glui_testing::settle(60000);
    return response;
}

}  // namespace

// Every swap of the program goes through here: the first swap of the
// primitives panel that shows the awaited type is its response.
extern "C" void __wrap_glutSwapBuffers() {
    __real_glutSwapBuffers();
    if (awaitedType >= 0 && primitiveType == awaitedType && glutGetWindow() == primitivesPanel->get_glut_window_id()) {
        glFinish();
        responded = Clock::now();
        awaitedType = -1;
    }
}

int main() {
    if (!support::startProgram("bench_panel_response")) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    std::vector<double> heavy, empty, heavyFrames, emptyFrames;
    int clicks = 0;
    for (int turn = 0; turn < 2 * RUNS; turn++) {
        const bool heavyTurn = (turn % 2 == 0) == (turn / 2 % 2 == 0);
        if (heavyTurn)
            buildHeavyScene();
        else
            scene.clear();
        (heavyTurn ? heavyFrames : emptyFrames).push_back(frameMs());
        // The first two solids in turns: each click changes the choice.
        const double response = clickResponse(clicks++ % 2 == 0 ? 1 : 0);
        if (response < 0) {
            std::fprintf(stderr, "the panel never showed the click's choice\n");
            return 1;
        }
        (heavyTurn ? heavy : empty).push_back(response);
    }
    // A click during the redraw, against a click from rest, in turns.
    buildHeavyScene();
    std::vector<double> during, rest;
    for (int turn = 0; turn < 2 * RUNS; turn++) {
        // Each click changes the choice.
        const int other = primitiveType == 0 ? 1 : 0;
        const double r = turn % 2 ? clickResponse(other) : clickDuringRedraw(other, 1 - other);
        if (r < 0) {
            std::fprintf(stderr, "the panel never showed the click's choice\n");
            return 1;
        }
        (turn % 2 ? rest : during).push_back(r);
    }
    // The same with the button held as a hand holds it: the frame gives way
    // to the press, and the release comes during the redraw that follows.
    std::vector<double> held, heldRest;
    for (int turn = 0; turn < 2 * RUNS; turn++) {
        const int other = primitiveType == 0 ? 1 : 0;
        const double r = turn % 2 ? clickResponse(other) : clickDuringRedraw(other, 1 - other, 370, HOLD_MS);
        if (r < 0) {
            std::fprintf(stderr, "the panel never showed the held click's choice\n");
            return 1;
        }
        (turn % 2 ? heldRest : held).push_back(r);
    }
    const double h = median(heavy), e = median(empty), hf = median(heavyFrames), ef = median(emptyFrames);
    std::printf("panel response with %d solids of %d transformations: runs", SCENE_SOLIDS, TRANSFORMATIONS);
    for (double r : heavy) std::printf(" %.1f", r);
    std::printf(" ms; with none:");
    for (double r : empty) std::printf(" %.1f", r);
    std::printf(" ms; frames %.0f and %.1f ms\n", hf, ef);
    std::printf(
        "BENCH|click to panel response with 200,000 solids of 10 transformations (ms)|%.3f (%.3f)|"
        "%.3f (%.3f)|%.2f|<= 5\n",
        h, *std::min_element(heavy.begin(), heavy.end()), e, *std::min_element(empty.begin(), empty.end()), h / e);
    std::printf("BENCH|frame with 200,000 solids of 10 transformations (ms)|%.3f|%.3f|%.1f|-\n", hf, ef, hf / ef);
    const double d = median(during), r = median(rest);
    std::printf(
        "BENCH|click during a redraw with 200,000 solids of 10 transformations, against a click from rest "
        "(ms)|%.3f (%.3f)|%.3f (%.3f)|%.2f|<= 2\n",
        d, *std::min_element(during.begin(), during.end()), r, *std::min_element(rest.begin(), rest.end()), d / r);
    const double hd = median(held), hr = median(heldRest);
    std::printf(
        "BENCH|release of a click held %d ms, pressed 370 ms into a redraw with 200,000 solids of 10 "
        "transformations, to panel response, against a click from rest (ms)|%.3f (%.3f)|%.3f (%.3f)|%.2f|<= 2\n",
        HOLD_MS, hd, *std::min_element(held.begin(), held.end()), hr,
        *std::min_element(heldRest.begin(), heldRest.end()), hd / hr);
    return 0;
}
