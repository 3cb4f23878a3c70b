// One frame of the start-up scene through display(), against a bare GL loop
// drawing the same grid and axes in the same window, in the same run.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "glui/glui.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace {

// The camera as start-up left it, taken once from the viewer's own state.
struct Camera {
    float panX, panY, eyeX, eyeY, eyeZ;
};
Camera startUpCamera;

// The baseline: the start-up picture with nothing but the GL calls it needs.
void bareFrame() {
    const Camera& c = startUpCamera;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(c.panX / 10, c.panY / 10, 0);
    gluLookAt(c.eyeX, c.eyeY, c.eyeZ, 0, 0, 0, 0, 1, 0);
    glColor3f(0.75f, 0.75f, 0.75f);
    for (int pass = 0; pass < 2; pass++) {
        for (int i = -100; i < 100; i++) {
            if (i == 0) continue;
            glBegin(GL_LINE_STRIP);
            for (int j = -100; j < 100; j++) {
                glNormal3f(0, 1, 0);
                if (pass)
                    glVertex3i(j, 0, i);
                else
                    glVertex3i(i, 0, j);
            }
            glEnd();
        }
    }
    glDisable(GL_LIGHTING);
    glLineWidth(2);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3i(-100, 0, 0);
    glVertex3i(100, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3i(0, -100, 0);
    glVertex3i(0, 100, 0);
    glColor3f(0, 0, 1);
    glVertex3i(0, 0, -100);
    glVertex3i(0, 0, 100);
    glEnd();
    glLineWidth(1);
    glEnable(GL_LIGHTING);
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

// The main window's pixels after one frame; with Mesa the swap leaves them
// in the back buffer.
std::vector<unsigned char> pictureOf(void (*frame)()) {
    glutSetWindow(mainWindow);
    frame();
    glFinish();
    const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!support::startProgram(argv[0])) {
        std::fprintf(stderr, "the window was not laid out\n");
        return 1;
    }
    startUpCamera.panX = panX;
    startUpCamera.panY = panY;
    eyePosition(startUpCamera.eyeX, startUpCamera.eyeY, startUpCamera.eyeZ);
    // A ratio means something only if both draw the same picture.
    if (pictureOf(display) != pictureOf(bareFrame)) {
        std::fprintf(stderr, "the bare frame does not draw the start-up picture\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The ratio from frames taken alternately, so that drift in a shared
    // machine's load hits both alike.
    glutSetWindow(mainWindow);
    std::vector<double> oursMs, bareMs;
    for (int i = 0; i < 300; i++) {
        oursMs.push_back(frameMs(display));
        bareMs.push_back(frameMs(bareFrame));
    }
    const double ours = median(oursMs);
    const double bare = median(bareMs);
    std::printf("BENCH|start-up frame (ms)|%.3f|%.3f|%.3f|<= 1.10\n", ours, bare, ours / bare);
    benchmark::Shutdown();
    return 0;
}
