// The Code rollout with a solid of a million transformations: a frame of the
// transformations panel with Code open against the same frame for a solid
// of one, and of forty, whose lines fill the box as the million's do; and a
// refresh of the million's Code (its text built and set, and the frame that
// shows it) against an export of the scene that holds it. Runs alternate;
// min and median of each.
#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "persistence/persistence.h"
#include "scene/scene.h"
#include "support/support.h"

namespace {

constexpr int HUGE_SOLID = 1000000;
constexpr int FULL_BOX = 40;
constexpr int RUNS = 7;
constexpr int FRAMES = 20;

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double timed(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return ms(Clock::now() - start);
}

void panelFrame() {
    glui_testing::redraw(transformationsPanel);
    glFinish();
}

// The median of FRAMES panel frames.
double frameOf(int id) {
    scene.selectById(id);
    transformationsCallback(ID_CODE);
    panelFrame();
    support::Figures f;
    for (int i = 0; i < FRAMES; i++) f.runs.push_back(timed(panelFrame));
    return f.median();
}

}  // namespace

int main() {
    char dir[] = "/tmp/quorlen-bench-code-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
    if (!support::startProgram("bench_code")) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const int small = scene.createPrimitive(SPHERE, 1, 10, 10, 0)->id;
    scene.addTransformation(TRANSLATE, 1, 2, 3, 0);
    const int full = scene.createPrimitive(SPHERE, 1, 10, 10, 0)->id;
    for (int i = 0; i < FULL_BOX; i++) scene.addTransformation(TRANSLATE, 1, 2, 3, 0);
    const int huge = scene.createPrimitive(SPHERE, 1, 10, 10, 0)->id;
    support::addMixedSteps(HUGE_SOLID);
    enableTransformationsPanel();
    glui_testing::settle();
    glui_testing::click(codeRollout);
    glui_testing::settle();
    if (!codeRollout->is_open()) {
        std::fprintf(stderr, "Code did not open\n");
        return 1;
    }

    support::Figures hugeFrames, smallFrames, fullFrames, refreshes, exports;
    for (int run = 0; run < RUNS; run++) {
        smallFrames.runs.push_back(frameOf(small));
        fullFrames.runs.push_back(frameOf(full));
        hugeFrames.runs.push_back(frameOf(huge));
        refreshes.runs.push_back(timed([] {
            transformationsCallback(ID_CODE);
            panelFrame();
        }));
        exports.runs.push_back(timed([] { exportScene(); }));
    }
    std::printf("Code of %zu lines\n", std::count(codeText->get_text().begin(), codeText->get_text().end(), '\n') + 1);
    support::printFigures("panel frame with Code open, 1,000,000 transformations against 1", hugeFrames, smallFrames,
                          "<= 1.1");
    support::printFigures("panel frame with Code open, 1,000,000 transformations against 40", hugeFrames, fullFrames,
                          "<= 1.1");
    support::printFigures("Code refresh of 1,000,000 transformations against their export", refreshes, exports, "<= 1");
    return std::system(("rm -rf '" + std::string(dir) + "'").c_str()) == 0 ? 0 : 1;
}
