// One frame of the start-up scene through display(), against a bare GL loop
// drawing the same grid and axes in the same window, in the same run, and
// with the guides against without; and frames of 1, 100 and 1,000 solids of
// all nine types against a bare loop issuing the same GLUT calls.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "glui/glui.h"
#include "scene/scene.h"
#include "solids/solids.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace {

// The camera as start-up left it, taken once from the viewer's own state.
support::BareCamera startUpCamera;

void bareView() { support::bareView(startUpCamera); }

// The baseline of the start-up frame.
void bareFrame() {
    bareView();
    glutSwapBuffers();
}

// Up to 1,000 solids in a grid that the view holds, the nine types in turn,
// each at the defaults that the panel gives it, scaled by a quarter so that
// they stand apart; the one in the middle of the list is current.
int mixed = 1000;
int mixedCurrent() { return mixed / 2; }

void mixedPlace(int i, float& x, float& z) {
    x = (i % 40 - 19.5f) * 0.6f;
    z = (i / 40 - 12) * 0.6f;
}

void buildMixedScene(int count) {
    mixed = count;
    scene.clear();
    for (int i = 0; i < mixed; i++) {
        const Solid& s = SOLIDS[size_t(i) % SOLIDS.size()];
        scene.createPrimitive(s.code, s.fields[0].value, s.fields[1].value, s.fields[2].value, s.fields[3].value);
        float x, z;
        mixedPlace(i, x, z);
        scene.addTransformation(SCALE, 0.25f, 0.25f, 0.25f, 0);
        scene.addTransformation(TRANSLATE, x, 0, z, 0);
    }
    scene.selectById(scene.begin()->id + mixedCurrent());
}

// Each solid at the panel's defaults, as the catalogue's own GLUT call draws
// it: the bare loop has no scene to walk.
struct BareSolid {
    const Solid* solid;
    Primitive primitive;
    int first = 0, second = 0;
};
const std::vector<BareSolid>& bareSolids() {
    static const std::vector<BareSolid> all = [] {
        std::vector<BareSolid> out;
        for (const Solid& s : SOLIDS) {
            out.push_back(
                {&s, Primitive(0, s.code, s.fields[0].value, s.fields[1].value, s.fields[2].value, s.fields[3].value)});
            solidDrawable(out.back().primitive, out.back().first, out.back().second);
        }
        return out;
    }();
    return all;
}

// The baseline of the mixed scene's frame.
void bareMixedFrame() {
    bareView();
    for (int i = 0; i < mixed; i++) {
        glColor3f(1, 1, i == mixedCurrent() ? 0.8f : 1);
        glPushMatrix();
        float x, z;
        mixedPlace(i, x, z);
        glTranslatef(x, 0, z);
        glScalef(0.25f, 0.25f, 0.25f);
        const BareSolid& b = bareSolids()[size_t(i) % bareSolids().size()];
        b.solid->draw(b.primitive, b.first, b.second);
        glPopMatrix();
    }
    glutSwapBuffers();
}

void frameOf(benchmark::State& state, void (*frame)()) {
    glutSetWindow(mainWindow);
    for (auto _ : state) {
        frame();
        glFinish();
    }
}

void BM_StartUpFrame(benchmark::State& state) { frameOf(state, display); }
void BM_BareGLFrame(benchmark::State& state) { frameOf(state, bareFrame); }

BENCHMARK(BM_StartUpFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGLFrame)->Unit(benchmark::kMillisecond);

double frameMs(void (*frame)()) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The median (and the minimum) of frames taken in turns, each side first in
// every other turn, so that drift in a shared machine's load hits both alike.
void reportAlternating(const char* figure, void (*ours)(), void (*bare)(), int frames, double target) {
    glutSetWindow(mainWindow);
    std::vector<double> oursMs, bareMs;
    for (int i = 0; i < frames; i++) {
        if (i % 2) bareMs.push_back(frameMs(bare));
        oursMs.push_back(frameMs(ours));
        if (i % 2 == 0) bareMs.push_back(frameMs(bare));
    }
    const double o = median(oursMs), b = median(bareMs);
    std::printf("BENCH|%s (ms)|%.3f (%.3f)|%.3f (%.3f)|%.3f|<= %.2f\n", figure, o, minimum(oursMs), b, minimum(bareMs),
                o / b, target);
    std::fflush(stdout);
}

// The start-up frame with the guides on: arrowheads, dashes and letters.
void guidesFrame() {
    showGuides = 1;
    display();
    showGuides = 0;
}

// A ratio means something only if both draw the same picture.
bool samePicture(void (*ours)(), void (*bare)(), const char* what) {
    if (support::mainWindowPicture(ours) == support::mainWindowPicture(bare)) return true;
    std::fprintf(stderr, "the bare frame does not draw the picture of %s\n", what);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!support::startProgram(argv[0])) {
        std::fprintf(stderr, "the window was not laid out\n");
        return 1;
    }
    startUpCamera = support::currentCamera();
    if (!samePicture(display, bareFrame, "the start-up scene")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportAlternating("start-up frame", display, bareFrame, 300, 1.03);
    // Against the start-up frame itself: what the guides add to it.
    reportAlternating("start-up frame with the guides", guidesFrame, display, 300, 1.10);
    // A small frame costs what its GL calls cost: the viewer adds no call of
    // its own to a frame.
    const struct {
        int count;
        const char* figure;
        int frames;
        double target;
    } scenes[] = {
        {1, "frame with 1 solid", 300, 1.03},
        {100, "frame with 100 mixed solids", 300, 1.03},
        {1000, "frame with 1,000 mixed solids", 60, 1.10},
    };
    for (const auto& s : scenes) {
        buildMixedScene(s.count);
        if (!samePicture(display, bareMixedFrame, s.figure)) return 1;
        reportAlternating(s.figure, display, bareMixedFrame, s.frames, s.target);
    }
    benchmark::Shutdown();
    return 0;
}
