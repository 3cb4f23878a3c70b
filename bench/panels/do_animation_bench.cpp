// Wall time of one complete Do animation with 200 solids in the scene,
// inside the program's own main loop, against the ideal 50 x 40 ms.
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

constexpr int SOLIDS = 200;
constexpr int RUNS = 5;
constexpr double IDEAL_S = 2.0;

using Clock = std::chrono::steady_clock;
Clock::time_point started;
std::vector<double> seconds;

void startRun(int);

// Polls every millisecond for the chain's end, as cheaply as possible.
void watch(int) {
    if (animMode != 0) {
        glutTimerFunc(1, watch, 0);
        return;
    }
    seconds.push_back(std::chrono::duration<double>(Clock::now() - started).count());
    if (static_cast<int>(seconds.size()) < RUNS) {
        glutTimerFunc(200, startRun, 0);
        return;
    }
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::printf("do animation with %d solids: runs", SOLIDS);
    for (double s : seconds) std::printf(" %.3f", s);
    std::printf(" s\n");
    std::printf("BENCH|do_animation_200_solids_s|%.3f|%.3f|%.3f|<=1.02\n", median, IDEAL_S, median / IDEAL_S);
    std::fflush(stdout);
    std::exit(0);
}

// Presses Do as the button's callback does, with the main window current.
void startRun(int) {
    glutSetWindow(mainWindow);
    started = Clock::now();
    transformationsCallback(ID_DO);
    glutTimerFunc(1, watch, 0);
}

}  // namespace

int main(int argc, char** argv) {
    startUp(&argc, argv);
    glutSetWindow(mainWindow);
    // A 20 x 10 grid of spheres, each moved to its place.
    for (int i = 0; i < SOLIDS; i++) {
        primitivesPanelCallback(ID_CREATE);
        scene.addTransformation(TRANSLATE, (i % 20 - 9.5f) * 1.2f, 0, (i / 20 - 4.5f) * 1.2f, 0);
    }
    // The animated one is the last: translate it up and back by small steps.
    txField->set_float_val(0.1f);
    glutTimerFunc(500, startRun, 0);
    glutMainLoop();
    return 0;
}
