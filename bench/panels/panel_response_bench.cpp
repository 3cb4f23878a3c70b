// How soon a panel shows its response to a click while the 3D view is slow
// to draw: with 200,000 solids, the time from a click on a radio button of
// the primitives panel to the swap of the panel frame that shows it chosen,
// against one redraw of that panel. The click also asks for a redraw of the
// main window, which takes about as long as the frame figure beside it.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
constexpr int RUNS = 5;

using Clock = std::chrono::steady_clock;

// Set while a click waits for its response: the type the panel must show.
int awaitedType = -1;
Clock::time_point responded;

// The radio buttons follow the catalogue's rows.
int radioIndex(int code) {
    for (size_t i = 0; i < SOLIDS.size(); i++)
        if (SOLIDS[i].code == code) return static_cast<int>(i);
    return -1;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    for (int i = 0; i < SCENE_SOLIDS; i++) {
        scene.createPrimitive(ICOSAHEDRON, 0, 0, 0, 0);
        scene.addTransformation(TRANSLATE, (i % 400 - 200) * 0.25f, 0, (i / 400 - 250) * 0.25f, 0);
    }
    glutSetWindow(mainWindow);
    auto start = Clock::now();
    display();
    glFinish();
    const double frame = ms(Clock::now() - start);

    std::vector<double> redraws;
    for (int i = 0; i < 20; i++) {
        start = Clock::now();
        glui_testing::redraw(primitivesPanel);
        glFinish();
        redraws.push_back(ms(Clock::now() - start));
    }
    const double redraw = median(redraws);

    const char* labels[] = {"Cube", "Sphere"};
    std::vector<double> responses;
    for (int run = 0; run < RUNS; run++) {
        glui_testing::settle(60000);
        GLUI_Control* radio = glui_testing::find(primitivesPanel, labels[run % 2]);
        awaitedType = radioIndex(run % 2 == 0 ? CUBE : SPHERE);
        start = Clock::now();
        glui_testing::click(radio);
        if (!support::stepUntil([] { return awaitedType < 0; }, 120000)) {
            std::fprintf(stderr, "the panel never showed %s chosen\n", labels[run % 2]);
            return 1;
        }
        responses.push_back(ms(responded - start));
    }
    const double response = median(responses);
    std::printf("panel response with %d solids: runs", SCENE_SOLIDS);
    for (double r : responses) std::printf(" %.1f", r);
    std::printf(" ms; frame %.0f ms\n", frame);
    std::printf("BENCH|click to panel response with 200,000 solids (ms)|%.3f|%.3f|%.1f|<= 5 redraws\n", response,
                redraw, response / redraw);
    std::printf("BENCH|frame with 200,000 solids (ms)|%.3f|%.3f|%.1f|-\n", frame, redraw, frame / redraw);
    return 0;
}
