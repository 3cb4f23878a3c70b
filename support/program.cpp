// The program's start-up in this process, as the in-window tests, the
// layout program and the benchmarks run it.
#include <GL/freeglut.h>

#include <cstdio>

#include "app/app.h"
#include "glui/testing.h"
#include "scene/scene.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace support {

namespace {

bool laidOut() {
    if (aspect == 0) return false;
    for (GLUI* window : GLUI_Master.windows())
        if (glui_testing::frames(window) == 0) return false;
    return true;
}

}  // namespace

bool startProgram(const char* name, int maxMs) {
    // GLUT may keep what it is given for the life of the process.
    static char program[64];
    static char* argv[] = {program, nullptr};
    static int argc = 1;
    std::snprintf(program, sizeof program, "%s", name);
    startUp(&argc, argv);
    const bool up = stepUntil(laidOut, maxMs);
    // The program builds the menu once its first picture is on the screen;
    // a main window that other tests' windows cover shows none.
    buildMenu();
    return glui_testing::settle(maxMs) && up;
}

std::vector<unsigned char> mainWindowPicture(void (*frame)()) {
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

void addMixedSteps(int count) {
    for (int i = 0; i < count; i++) {
        if (i % 3 == 0) scene.addTransformation(TRANSLATE, 0.5f, 0, 0, 0);
        if (i % 3 == 1) scene.addTransformation(ROTATE, 0, 0, 1, 45);
        if (i % 3 == 2) scene.addTransformation(SCALE, 1, 1, 1.5f, 0);
    }
}

}  // namespace support
