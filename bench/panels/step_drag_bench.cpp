// A drag sideways across the selected step's field of a solid of 1,000
// transformations, with real X input (XTest, as xdotool sends it): each
// motion of a pixel changes the step, and is timed from the moment it is
// sent to the swap of the 3D view's frame that shows the change. Against a
// bare frame of the same scene in the same window (the floor grid and axes,
// the solid's 1,000 GL calls and its GLUT call), the two in turns, each
// first in every other turn. Beside it, where a changed frame's time goes:
// the motion to the panel's frame and from there to the view's, the view's
// own frame with the step selected (and so its ghost), the views' refresh
// after a change of the step and the panel's frame after it, and that
// frame on 1,000 steps against 3 and with Steps closed.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "solids/solids.h"
#include "support/support.h"
#include "viewer/viewer.h"

extern "C" void __real_glutSwapBuffers();

namespace {

constexpr int STEPS = 1000;
constexpr int FRAMES = 101;

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Step 1 a translation, the one dragged; then turns about Y that bring the
// solid round once, which keep it in view.
void buildScene() {
    primitivesPanelCallback(ID_CREATE);
    scene.addTransformation(TRANSLATE, 0, 0, 0, 0);
    for (int i = 1; i < STEPS; i++) scene.addTransformation(ROTATE, 0, 1, 0, 360.0f / STEPS);
    sceneChanged(SCENE_EDITED);
}

// The bare frame's own copy of the scene: it walks no scene.
support::BareCamera camera;
Primitive bareSolid(0, SPHERE, 1, 10, 10, 0);
std::vector<Transformation> bareSteps;
int bareFirst = 0, bareSecond = 0;

void bareFrame() {
    support::bareView(camera);
    glColor3f(1, 1, 0.8f);
    glPushMatrix();
    for (const Transformation& t : bareSteps) {
        if (t.type == TRANSLATE) glTranslatef(t.x, t.y, t.z);
        if (t.type == ROTATE) glRotatef(t.angle, t.x, t.y, t.z);
    }
    solidOf(SPHERE)->draw(bareSolid, bareFirst, bareSecond);
    glPopMatrix();
    glutSwapBuffers();
}

float draggedValue() { return scene.currentPrimitive()->step(1)->x; }

// Set while a motion waits for the view to show it: the value it left.
bool awaiting = false;
float valueBefore = 0;
Clock::time_point shown;
// The frames of the other windows before that swap, and when the first
// of them ended.
int otherSwaps = 0;
Clock::time_point firstOther;

// The field's centre on the screen.
void fieldOnScreen(int& x, int& y) {
    Display* dpy = glXGetCurrentDisplay();
    glutSetWindow(mainWindow);
    Window child;
    const glui_testing::Rect r = glui_testing::rect(stepFields[0]);
    XTranslateCoordinates(dpy, glXGetCurrentDrawable(), DefaultRootWindow(dpy), r.x + r.w / 2, r.y + r.h / 2, &x, &y,
                          &child);
}

// Per motion: from sending it to the end of the first frame of a panel, from
// there to the view's swap, and how many panel frames came before the view's.
support::Figures* toPanel = nullptr;
support::Figures* panelToView = nullptr;
std::vector<int> panelSwaps;

// Moves the held pointer to (x, y); the time until the view's frame showed
// the step it changed, or a negative number if none did.
double motionToFrame(int x, int y) {
    Display* dpy = glXGetCurrentDisplay();
    valueBefore = draggedValue();
    awaiting = true;
    otherSwaps = 0;
    const auto start = Clock::now();
    XTestFakeMotionEvent(dpy, -1, x, y, 0);
    XFlush(dpy);
    if (!support::stepUntil([] { return !awaiting; }, 60000)) return -1;
    const double t = ms(shown - start);
    if (toPanel) {
        toPanel->runs.push_back(otherSwaps ? ms(firstOther - start) : 0);
        panelToView->runs.push_back(ms(shown - (otherSwaps ? firstOther : start)));
        panelSwaps.push_back(otherSwaps);
    }
    glui_testing::settle(60000);
    return t;
}

}  // namespace

// Every swap of the program goes through here: the first of the main
// window that shows the dragged step changed ends the wait.
extern "C" void __wrap_glutSwapBuffers() {
    __real_glutSwapBuffers();
    if (!awaiting) return;
    glFinish();
    if (glutGetWindow() == mainWindow && draggedValue() != valueBefore) {
        shown = Clock::now();
        awaiting = false;
    } else if (glutGetWindow() != mainWindow && otherSwaps++ == 0) {
        firstOther = Clock::now();
    }
}

int main() {
    if (!support::startProgram("bench_step_drag")) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    camera = support::currentCamera();
    buildScene();
    const Primitive& p = *scene.currentPrimitive();
    bareSteps.assign(p.transformations.begin(), p.transformations.end());
    bareSolid = p;
    solidDrawable(bareSolid, bareFirst, bareSecond);
    glui_testing::settle();
    // A ratio means something only if both draw the same picture.
    if (support::mainWindowPicture(display) != support::mainWindowPicture(bareFrame)) {
        std::fprintf(stderr, "the bare frame does not draw the program's picture\n");
        return 1;
    }

    glui_testing::click(stepsRollout);
    glui_testing::settle();
    glui_testing::clickItem(stepsList, 0);
    glui_testing::settle();
    if (stepDisplay->get_name() != "Step 1" || !glui_testing::visible(stepFields[0])) {
        std::fprintf(stderr, "step 1 is not selected with its fields shown\n");
        return 1;
    }

    // Pressed on the field and moved past the start of a drag.
    Display* dpy = glXGetCurrentDisplay();
    int x, y;
    fieldOnScreen(x, y);
    XTestFakeMotionEvent(dpy, -1, x, y, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XFlush(dpy);
    glui_testing::settle(60000);
    x += 5;
    if (motionToFrame(x, y) < 0) {
        std::fprintf(stderr, "the drag did not change the step\n");
        return 1;
    }

    support::Figures dragged, bare, firstPanel, viewInDrag;
    toPanel = &firstPanel;
    panelToView = &viewInDrag;
    for (int turn = 0; turn < FRAMES; turn++) {
        const bool bareFirstTurn = turn % 2 == 0;
        glutSetWindow(mainWindow);
        if (bareFirstTurn) bare.runs.push_back(support::timedMs(bareFrame));
        const double t = motionToFrame(++x, y);
        if (t < 0) {
            std::fprintf(stderr, "a motion of the drag changed nothing\n");
            return 1;
        }
        dragged.runs.push_back(t);
        glutSetWindow(mainWindow);
        if (!bareFirstTurn) bare.runs.push_back(support::timedMs(bareFrame));
    }

    toPanel = nullptr;
    std::vector<int> counts(4);
    for (int n : panelSwaps) counts[std::min(n, 3)]++;
    std::printf("panel frames before the view's, per motion: 0: %d, 1: %d, 2: %d, 3 or more: %d\n", counts[0],
                counts[1], counts[2], counts[3]);

    // Where the time goes, the step still selected.
    support::Figures view, refresh, panel, bareAgain;
    for (int turn = 0; turn < FRAMES; turn++) {
        glutSetWindow(mainWindow);
        view.runs.push_back(support::timedMs(display));
        refresh.runs.push_back(support::timedMs([] { sceneChanged(SCENE_EDITED); }));
        panel.runs.push_back(support::timedMs([] { glui_testing::redraw(transformationsPanel); }));
        glutSetWindow(mainWindow);
        bareAgain.runs.push_back(support::timedMs(bareFrame));
    }
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XFlush(dpy);
    glui_testing::settle(60000);

    // The panel's frame with Steps open on the 1,000 steps (none selected)
    // against the same on a solid of 3, in turns, and with Steps closed.
    const int huge = scene.currentPrimitive()->id;
    primitivesPanelCallback(ID_CREATE);
    for (int i = 0; i < 3; i++) scene.addTransformation(TRANSLATE, 0, 0, 0, 0);
    const int small = scene.currentPrimitive()->id;
    support::Figures hugeRows, smallRows, closed;
    for (int turn = 0; turn < FRAMES; turn++) {
        for (int id : {huge, small}) {
            scene.selectById(id);
            sceneChanged(SCENE_EDITED);
            glui_testing::redraw(transformationsPanel);
            (id == huge ? hugeRows : smallRows).runs.push_back(support::timedMs([] {
                glui_testing::redraw(transformationsPanel);
            }));
        }
    }
    glui_testing::click(stepsRollout);
    glui_testing::settle();
    scene.selectById(huge);
    sceneChanged(SCENE_EDITED);
    for (int turn = 0; turn < FRAMES; turn++)
        closed.runs.push_back(support::timedMs([] { glui_testing::redraw(transformationsPanel); }));

    support::printFigures("frame of a drag across a step's field at 1,000 steps, motion to swap, against a bare frame",
                          dragged, bare, "<= 1.1");
    support::printFigures("motion to the first panel frame's swap in that drag against a bare frame", firstPanel, bare,
                          "-");
    support::printFigures("first panel frame's swap to the view's swap in that drag against a bare frame", viewInDrag,
                          bare, "-");
    support::printFigures("view frame at 1,000 steps with step 1 selected against a bare frame", view, bareAgain, "-");
    support::printFigures("views' refresh after a step change at 1,000 steps against a bare frame", refresh, bareAgain,
                          "-");
    support::printFigures("panel frame with Steps open at 1,000 steps against a bare frame", panel, bareAgain, "-");
    support::printFigures("panel frame with Steps open at 1,000 steps against 3, none selected", hugeRows, smallRows,
                          "-");
    support::printFigures("panel frame with Steps closed at 1,000 steps against open at 3", closed, smallRows, "-");
    return 0;
}
