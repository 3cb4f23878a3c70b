// What the real-input tests cannot see from outside the program: where its
// controls and scene points lie, from the same start-up.
//   xinput_driver layout ARG...  prints one line per ARG and exits: for a
//       control label "LABEL x y" (the centre of its rectangle), for
//       "@X,Y,Z" the window pixel of that world point at start-up.
#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "glui/glui.h"
#include "panels/panels.h"
#include "tests/viewer/projection.h"
#include "viewer/viewer.h"

namespace {

GLUI_Control* findControl(const std::string& label) {
    for (GLUI* window : GLUI_Master.windows())
        if (GLUI_Control* c = glui_testing::find(window, label)) return c;
    return nullptr;
}

void printPoint(const std::string& arg) {
    double x, y, z;
    if (std::sscanf(arg.c_str() + 1, "%lf,%lf,%lf", &x, &y, &z) != 3) {
        std::printf("%s ?\n", arg.c_str());
        return;
    }
    glutSetWindow(mainWindow);
    display();
    int wx, wy;
    projectToWindow(x, y, z, wx, wy);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // X's origin is the top left.
    std::printf("%s %d %d\n", arg.c_str(), wx, viewport[3] - 1 - wy);
}

bool laidOut() {
    if (aspect == 0) return false;
    for (GLUI* window : GLUI_Master.windows())
        if (glui_testing::frames(window) == 0) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "layout") != 0) {
        std::fprintf(stderr, "usage: xinput_driver layout LABEL|@X,Y,Z...\n");
        return 2;
    }
    startUp(&argc, argv);
    {
        // Until the window is mapped and sized and both panels have drawn.
        for (int i = 0; i < 500 && !laidOut(); i++) {
            glutMainLoopEvent();
            usleep(10000);
        }
        glui_testing::settle();
        for (int i = 2; i < argc; i++) {
            const std::string arg = argv[i];
            if (arg[0] == '@') {
                printPoint(arg);
            } else if (const GLUI_Control* c = findControl(arg)) {
                const glui_testing::Rect r = glui_testing::rect(c);
                std::printf("%s %d %d\n", arg.c_str(), r.x + r.w / 2, r.y + r.h / 2);
            } else {
                std::printf("%s ?\n", arg.c_str());
            }
        }
    }
    return 0;
}
