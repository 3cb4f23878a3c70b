// Wall time of one complete Do animation inside the program's main loop,
// from a click on Do to the end of the frame that shows its last step,
// against a bare animation of the same scene in the same window: 50 timer
// steps due at the start plus (k + 1) x 40 ms, as the program's are, each
// followed by a frame of bare GL calls (the floor grid, the axes, each
// solid's transformations and GLUT call, the animated one's partial step),
// ending with the frame that shows the last step. The two alternate, each
// first in every other turn: the median and minimum of each, for scenes of
// growing frame cost, with the frame time of each and the frames each drew.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "solids/solids.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace {

constexpr int RUNS = 5;
constexpr int STEPS = 50;
constexpr int STEP_MS = 40;
constexpr double TARGET = 1.05;

using Clock = std::chrono::steady_clock;

// Spheres of 10 x 10 in a grid of 20 columns, each moved to its place.
void buildGrid(int solids) {
    for (int i = 0; i < solids; i++) {
        primitivesPanelCallback(ID_CREATE);
        scene.addTransformation(TRANSLATE, (i % 20 - 9.5f) * 1.2f, 0, (i / 20 - 4.5f) * 1.2f, 0);
    }
}

void build200() { buildGrid(200); }
void build2000() { buildGrid(2000); }

// 1,000 solids of all nine types at their defaults, as the panel creates
// them, each scaled by a quarter and moved to its place in a grid.
void buildMixed1000() {
    for (int i = 0; i < 1000; i++) {
        primitiveType = i % 9;
        primitivesPanelCallback(ID_PRIMITIVE_TYPE);
        primitivesPanelCallback(ID_CREATE);
        scene.addTransformation(SCALE, 0.25f, 0.25f, 0.25f, 0);
        scene.addTransformation(TRANSLATE, (i % 40 - 19.5f) * 0.6f, 0, (i / 40 - 12) * 0.6f, 0);
    }
    primitiveType = 0;
    primitivesPanelCallback(ID_PRIMITIVE_TYPE);
}

void buildSphere250() {
    paramField2->set_float_val(250);
    paramField3->set_float_val(250);
    primitivesPanelCallback(ID_CREATE);
    paramField2->set_float_val(10);
    paramField3->set_float_val(10);
}

struct Case {
    const char* name;
    void (*build)();
};

const Case CASES[] = {
    {"200 solids", build200},
    {"one 250 x 250 sphere", buildSphere250},
    {"2,000 solids", build2000},
    {"1,000 mixed solids", buildMixed1000},
};

struct Side {
    std::vector<double> seconds, frameMs;
    std::vector<int> frames;
};

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class T>
T minimum(const std::vector<T>& v) {
    return *std::min_element(v.begin(), v.end());
}

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The run being timed: its frames, and when its last frame ended.
Side* timing = nullptr;
bool bareRun = false;
bool lastStepDone = false;  // of the bare chain
bool chainSeen = false;     // the program's chain has run in a frame
bool ended = false;
int framesThisRun = 0;

// Times a frame of the run; the first that starts after the last step
// shows it, and the run ends with it.
void timedFrame(const std::function<void()>& frame) {
    if (animationRunning()) chainSeen = true;
    const bool last = timing && (bareRun ? lastStepDone : chainSeen && !animationRunning());
    const auto start = Clock::now();
    frame();
    glFinish();
    if (!timing) return;
    timing->frameMs.push_back(1000 * since(start));
    framesThisRun++;
    if (last) ended = true;
}

void programDisplay() { timedFrame(display); }

// The bare animation: the step shown, the partial translation of the
// animated (current) solid, and the start of the chain.
support::BareCamera camera;
int bareStep = -1;
Clock::time_point bareStart;

void bareFrame() {
    support::bareView(camera);
    for (const Primitive& p : scene) {
        glColor3f(1, 1, scene.isCurrent(p) ? 0.8f : 1);
        glPushMatrix();
        if (scene.isCurrent(p) && bareStep >= 0) glTranslatef(0.1f * (bareStep + 1) / STEPS, 0, 0);
        for (const Transformation& t : p.transformations) {
            if (t.type == TRANSLATE) glTranslatef(t.x, t.y, t.z);
            if (t.type == ROTATE) glRotatef(t.angle, t.x, t.y, t.z);
            if (t.type == SCALE) glScalef(t.x, t.y, t.z);
        }
        int first, second;
        if (solidDrawable(p, first, second)) solidOf(p.type)->draw(p, first, second);
        glPopMatrix();
    }
    glutSwapBuffers();
}

void bareDisplay() { timedFrame(bareFrame); }

// Step k is due at the start plus (k + 1) periods.
void armBareStep(int k) {
    void bareTick(int);
    const double left = (k + 1) * STEP_MS - 1000 * since(bareStart);
    glutTimerFunc(static_cast<unsigned>(std::clamp(left, 0.0, double(STEP_MS))), bareTick, k);
}

void bareTick(int k) {
    bareStep = k;
    if (k + 1 < STEPS)
        armBareStep(k + 1);
    else
        lastStepDone = true;
    glutSetWindow(mainWindow);
    glutPostRedisplay();
}

// One Do of either side, timed; false if it never ended.
bool run(bool bare, Side& side) {
    glui_testing::settle(60000);
    glutSetWindow(mainWindow);
    glutDisplayFunc(bare ? bareDisplay : programDisplay);
    timing = &side;
    bareRun = bare;
    lastStepDone = chainSeen = ended = false;
    framesThisRun = 0;
    const auto start = Clock::now();
    if (bare) {
        bareStart = start;
        bareStep = -1;
        armBareStep(0);
    } else {
        glui_testing::click(doButton);
    }
    const bool done = support::stepUntil([] { return ended; }, 120000);
    side.seconds.push_back(since(start));
    side.frames.push_back(framesThisRun);
    timing = nullptr;
    // The program's Do leaves its transformation: take it back.
    if (!bare) scene.undoTransformation();
    return done;
}

void report(const char* name, const Side& ours, const Side& bare) {
    const double o = median(ours.seconds), b = median(bare.seconds);
    std::printf("do animation with %s: runs", name);
    for (double v : ours.seconds) std::printf(" %.3f", v);
    std::printf(" s, bare");
    for (double v : bare.seconds) std::printf(" %.3f", v);
    std::printf(" s; frames drawn");
    for (int f : ours.frames) std::printf(" %d", f);
    std::printf(", bare");
    for (int f : bare.frames) std::printf(" %d", f);
    std::printf("\n");
    std::printf("BENCH|Do with %s (s)|%.3f (%.3f)|%.3f (%.3f)|%.3f|<= %.2f\n", name, o, minimum(ours.seconds), b,
                minimum(bare.seconds), o / b, TARGET);
    const double of = median(ours.frameMs), bf = median(bare.frameMs);
    std::printf("BENCH|frame with %s, in the Do (ms)|%.3f|%.3f|%.3f|-\n", name, of, bf, of / bf);
    std::printf("BENCH|frames drawn by a Do with %s|%d|%d|%.3f|> 0\n", name, median(ours.frames), median(bare.frames),
                double(median(ours.frames)) / median(bare.frames));
    std::fflush(stdout);
}

}  // namespace

int main() {
    if (!support::startProgram("bench_do_animation")) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    camera = support::currentCamera();
    for (const Case& c : CASES) {
        glutSetWindow(mainWindow);
        while (!scene.empty()) primitivesPanelCallback(ID_DELETE);
        c.build();
        // The animated one is the last: translate it by small steps.
        txField->set_float_val(0.1f);
        Side ours, bare;
        for (int turn = 0; turn < 2 * RUNS; turn++) {
            const bool bareTurn = (turn % 2 == 0) != (turn / 2 % 2 == 0);
            if (!run(bareTurn, bareTurn ? bare : ours)) {
                std::fprintf(stderr, "a Do with %s did not end\n", c.name);
                return 1;
            }
        }
        report(c.name, ours, bare);
    }
    return 0;
}
