// Wall time of one complete Do animation inside the program's own main loop,
// against the ideal 50 x 40 ms, for scenes of growing frame cost; with the
// frame time of each scene and the number of frames each Do drew.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "glui/glui.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "viewer/viewer.h"

namespace {

constexpr int RUNS = 5;
constexpr double IDEAL_S = 2.0;
constexpr double STEP_MS = 40.0;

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
};

size_t currentCase = 0;
Clock::time_point started;
bool running = false;
int framesThisRun = 0;
std::vector<double> seconds;
std::vector<int> framesPerRun;
std::vector<double> frameMs;

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void startRun(int);
void startCase(int);

void report() {
    const Case& c = CASES[currentCase];
    const double wall = median(seconds);
    const double frame = median(frameMs);
    // A frame being drawn when the last step falls due delays it; where
    // frames are fast, the 2 % that a busy machine may add is the bound.
    const double limit = frame < STEP_MS ? std::min(IDEAL_S * 1.02, IDEAL_S + frame / 1000) : IDEAL_S + frame / 1000;
    std::printf("do animation with %s: runs", c.name);
    for (double s : seconds) std::printf(" %.3f", s);
    std::printf(" s; frames drawn");
    for (int f : framesPerRun) std::printf(" %d", f);
    std::printf("; %s\n", wall <= limit ? "within target" : "TARGET MISSED");
    std::printf("BENCH|Do with %s (s)|%.3f|%.3f|%.3f|<= %.3f%s\n", c.name, wall, IDEAL_S, wall / IDEAL_S,
                limit / IDEAL_S, frame < STEP_MS ? "" : " (2 s + 1 frame)");
    std::printf("BENCH|frame with %s (ms)|%.3f|%.3f|%.3f|-\n", c.name, frame, STEP_MS, frame / STEP_MS);
    std::printf("BENCH|frames drawn by a Do with %s|%d|%d|%.3f|> 0\n", c.name, median(framesPerRun), 50,
                median(framesPerRun) / 50.0);
    std::fflush(stdout);
}

void chainEnded() {
    if (!running) return;
    running = false;
    seconds.push_back(std::chrono::duration<double>(Clock::now() - started).count());
    framesPerRun.push_back(framesThisRun);
    if (static_cast<int>(seconds.size()) < RUNS) {
        glutTimerFunc(200, startRun, 0);
        return;
    }
    report();
    if (++currentCase == sizeof CASES / sizeof CASES[0]) std::exit(0);
    glutTimerFunc(200, startCase, 0);
}

// The program's display, timed. A frame that starts after the last step
// marks the chain's end before it costs anything.
void timedDisplay() {
    if (running && animMode == ANIM_NONE) chainEnded();
    const auto start = Clock::now();
    display();
    glFinish();
    if (running) {
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        framesThisRun++;
    }
}

// Polls every millisecond for the chain's end, in case no frame follows it.
void watch(int) {
    if (!running) return;
    if (animMode == ANIM_NONE) {
        chainEnded();
        return;
    }
    glutTimerFunc(1, watch, 0);
}

// Presses Do as the button's callback does, with the main window current.
void startRun(int) {
    glutSetWindow(mainWindow);
    framesThisRun = 0;
    running = true;
    started = Clock::now();
    transformationsCallback(ID_DO);
    glutTimerFunc(1, watch, 0);
}

void startCase(int) {
    glutSetWindow(mainWindow);
    while (!scene.empty()) primitivesPanelCallback(ID_DELETE);
    CASES[currentCase].build();
    seconds.clear();
    framesPerRun.clear();
    frameMs.clear();
    // The animated one is the last: translate it by small steps.
    txField->set_float_val(0.1f);
    glutPostRedisplay();
    glutTimerFunc(500, startRun, 0);
}

}  // namespace

int main(int argc, char** argv) {
    startUp(&argc, argv);
    glutSetWindow(mainWindow);
    glutDisplayFunc(timedDisplay);
    glutTimerFunc(0, startCase, 0);
    glutMainLoop();
    return 0;
}
