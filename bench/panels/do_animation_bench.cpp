// Wall time of one complete Do animation inside the program's own main loop,
// from the press to the end of the frame that shows its last step, against
// the ideal 50 x 40 ms, for scenes of growing frame cost; with the frame
// time of each scene and the number of frames each Do drew.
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
    // The frame that shows the last step follows it; where frames are slow,
    // one being drawn when that step falls due delays it by up to another.
    // Where they are fast, 1 % of the 2 s is what a busy machine may add.
    const bool fast = frame < STEP_MS;
    const double limit = fast ? IDEAL_S * 1.01 + frame / 1000 : IDEAL_S + 2 * frame / 1000;
    std::printf("do animation with %s: runs", c.name);
    for (double s : seconds) std::printf(" %.3f", s);
    std::printf(" s; frames drawn");
    for (int f : framesPerRun) std::printf(" %d", f);
    std::printf("; %s\n", wall <= limit ? "within target" : "TARGET MISSED");
    std::printf("BENCH|Do with %s (s)|%.3f|%.3f|%.3f|<= %.3f (2 s + %s)\n", c.name, wall, IDEAL_S, wall / IDEAL_S,
                limit / IDEAL_S, fast ? "1 frame + 1 %" : "2 frames");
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

// The program's display, timed. The first frame that starts after the last
// step draws that step's picture: the Do ends when it is finished.
void timedDisplay() {
    const bool last = running && animMode == ANIM_NONE;
    const auto start = Clock::now();
    display();
    glFinish();
    if (!running) return;
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    framesThisRun++;
    if (last) chainEnded();
}

// Presses Do as the button's callback does, with the main window current.
void startRun(int) {
    glutSetWindow(mainWindow);
    framesThisRun = 0;
    running = true;
    started = Clock::now();
    transformationsCallback(ID_DO);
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
