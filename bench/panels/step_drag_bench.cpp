// A drag sideways across the selected step's field of a solid of 1,000
// transformations, with real X input (XTest, as xdotool sends it): each
// motion of a pixel changes the step, and is timed from its arrival in the
// program (its first GLUT callback) to the swap of the 3D view's frame that
// shows the change. Against a bare frame of the scene as the window shows
// it (the floor grid and axes, the solid's 1,000 GL calls and its GLUT
// call, the ghost of the selected step), the two in turns, each first in
// every other turn. Beside it the same from sending the motion, and where
// a changed frame's time goes: the motion's arrival to the view's frame,
// that frame, the view's swap to the panel's, the view's own frame with
// the step selected, the views' refresh after a change of the step and the
// panel's frame after it, and that frame on 1,000 steps against 3 and with
// Steps closed.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "solids/solids.h"
#include "support/support.h"
#include "viewer/viewer.h"

extern "C" void __real_glutSwapBuffers();
extern "C" void __real_glutMotionFunc(void (*)(int, int));
extern "C" void __real_glutDisplayFunc(void (*)());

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

// The scene as the window shows it with step 1 (a translation) selected:
// the solid, and the ghost of the solid after step 1, in lines.
void bareFrame() {
    support::bareView(camera);
    glColor3f(1, 1, 0.8f);
    glPushMatrix();
    for (const Transformation& t : bareSteps) {
        if (t.type == TRANSLATE) glTranslatef(t.x, t.y, t.z);
        if (t.type == ROTATE) glRotatef(t.angle, t.x, t.y, t.z);
    }
    glutSolidSphere(bareSolid.param1, bareFirst, bareSecond);
    glPopMatrix();
    const Transformation& first = bareSteps.back();
    glPushMatrix();
    glTranslatef(first.x, first.y, first.z);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_LIGHTING);
    glColor3f(1, 0.3f, 1);
    glutSolidSphere(bareSolid.param1, bareFirst, bareSecond);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
    glutSwapBuffers();
}

float draggedValue() { return scene.currentPrimitive()->step(1)->x; }

// Set while a motion waits for the view to show it: the value it left.
bool awaiting = false;
float valueBefore = 0;
// When the program's first callback took the motion, when the view's
// frame that showed it began and when it was swapped; then, once the panel
// too has shown it, when.
bool arrived = false;
Clock::time_point arrival, viewStart, shown;
bool awaitingPanel = false;
Clock::time_point panelShown;
// The frames of the other windows before the view's swap.
int otherSwaps = 0;

// The program's own callbacks, by window, behind the ones given to GLUT.
std::map<int, void (*)(int, int)> programMotion;
std::map<int, void (*)()> programDisplay;

// The field's centre on the screen.
void fieldOnScreen(int& x, int& y) {
    Display* dpy = glXGetCurrentDisplay();
    glutSetWindow(mainWindow);
    Window child;
    const glui_testing::Rect r = glui_testing::rect(stepFields[0]);
    XTranslateCoordinates(dpy, glXGetCurrentDrawable(), DefaultRootWindow(dpy), r.x + r.w / 2, r.y + r.h / 2, &x, &y,
                          &child);
}

// Per motion, while a drag is measured: from its arrival to the view's
// swap, from sending it to the same, its arrival to the start of the
// view's frame, that frame, from the view's swap to the panel's, and how
// many panel frames came before the view's.
struct Drag {
    support::Figures arrivalToView, sentToView, arrivalToViewStart, viewFrame, viewToPanel;
    std::vector<int> panelSwaps;
};
Drag* measured = nullptr;

// Moves the held pointer to (x, y); false if no frame of the view showed
// the step changed.
bool moveHeld(int x, int y) {
    Display* dpy = glXGetCurrentDisplay();
    valueBefore = draggedValue();
    arrived = false;
    awaiting = awaitingPanel = true;
    otherSwaps = 0;
    const auto start = Clock::now();
    XTestFakeMotionEvent(dpy, -1, x, y, 0);
    XFlush(dpy);
    if (!support::stepUntil([] { return !awaiting && !awaitingPanel; }, 60000) || !arrived) return false;
    if (measured) {
        measured->arrivalToView.runs.push_back(ms(shown - arrival));
        measured->sentToView.runs.push_back(ms(shown - start));
        measured->arrivalToViewStart.runs.push_back(ms(viewStart - arrival));
        measured->viewFrame.runs.push_back(ms(shown - viewStart));
        measured->viewToPanel.runs.push_back(ms(panelShown - shown));
        measured->panelSwaps.push_back(otherSwaps);
    }
    return glui_testing::settle(60000);
}

}  // namespace

// Every swap of the program goes through here: the first of the main
// window that shows the dragged step changed ends the wait for the view,
// the next of another window the wait for the panel.
extern "C" void __wrap_glutSwapBuffers() {
    __real_glutSwapBuffers();
    if (!awaiting && !awaitingPanel) return;
    glFinish();
    const bool main = glutGetWindow() == mainWindow;
    if (awaiting && main && draggedValue() != valueBefore) {
        shown = Clock::now();
        awaiting = false;
    } else if (awaiting && !main) {
        otherSwaps++;
    } else if (!awaiting && !main) {
        panelShown = Clock::now();
        awaitingPanel = false;
    }
}

// The program's callbacks are given to GLUT through these, which note when
// a motion arrives and when the main window's frame begins.
namespace {

void motionArrives(int x, int y) {
    if (awaiting && !arrived) {
        arrival = Clock::now();
        arrived = true;
    }
    programMotion[glutGetWindow()](x, y);
}

void displayBegins() {
    if (awaiting && glutGetWindow() == mainWindow) viewStart = Clock::now();
    programDisplay[glutGetWindow()]();
}

}  // namespace

extern "C" void __wrap_glutMotionFunc(void (*f)(int, int)) {
    programMotion[glutGetWindow()] = f;
    __real_glutMotionFunc(f ? motionArrives : nullptr);
}

extern "C" void __wrap_glutDisplayFunc(void (*f)()) {
    programDisplay[glutGetWindow()] = f;
    __real_glutDisplayFunc(f ? displayBegins : nullptr);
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
    glui_testing::click(stepsRollout);
    glui_testing::settle();
    glui_testing::clickItem(stepsList, 0);
    glui_testing::settle();
    if (stepDisplay->get_name() != "Step 1" || !glui_testing::visible(stepFields[0])) {
        std::fprintf(stderr, "step 1 is not selected with its fields shown\n");
        return 1;
    }
    // A ratio means something only if both draw the same picture.
    if (support::mainWindowPicture(display) != support::mainWindowPicture(bareFrame)) {
        std::fprintf(stderr, "the bare frame does not draw the program's picture\n");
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
    if (!moveHeld(x, y)) {
        std::fprintf(stderr, "the drag did not change the step\n");
        return 1;
    }

    Drag drag;
    support::Figures bare;
    measured = &drag;
    for (int turn = 0; turn < FRAMES; turn++) {
        const bool bareFirstTurn = turn % 2 == 0;
        glutSetWindow(mainWindow);
        if (bareFirstTurn) bare.runs.push_back(support::timedMs(bareFrame));
        if (!moveHeld(++x, y)) {
            std::fprintf(stderr, "a motion of the drag changed nothing\n");
            return 1;
        }
        glutSetWindow(mainWindow);
        if (!bareFirstTurn) bare.runs.push_back(support::timedMs(bareFrame));
    }
    measured = nullptr;
    std::vector<int> counts(4);
    for (int n : drag.panelSwaps) counts[std::min(n, 3)]++;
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

    support::printFigures(
        "frame of a drag across a step's field at 1,000 steps, from the motion's arrival to the "
        "view's swap, against a bare frame",
        drag.arrivalToView, bare, "<= 1.1");
    support::printFigures("the same from the motion sent to the view's swap against a bare frame", drag.sentToView,
                          bare, "-");
    support::printFigures("motion's arrival to the start of the view's frame in that drag against a bare frame",
                          drag.arrivalToViewStart, bare, "-");
    support::printFigures("view's frame in that drag against a bare frame", drag.viewFrame, bare, "-");
    support::printFigures("view's swap to the panel's swap in that drag against a bare frame", drag.viewToPanel, bare,
                          "-");
    support::printFigures("view frame at 1,000 steps with step 1 selected against a bare frame", view, bareAgain, "-");
    support::printFigures("views' refresh after a step change at 1,000 steps against a bare frame", refresh, bareAgain,
                          "-");
    support::printFigures("panel frame with Steps open at 1,000 steps against a bare frame", panel, bareAgain, "-");
    support::printFigures("panel frame with Steps open at 1,000 steps against 3, none selected", hugeRows, smallRows,
                          "-");
    support::printFigures("panel frame with Steps closed at 1,000 steps against open at 3", closed, smallRows, "-");
    return 0;
}
