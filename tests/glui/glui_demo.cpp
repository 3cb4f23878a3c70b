// The real-input tests' program: both demo panels, the left one enabled,
// every event on standard output, and the rectangles of the controls that
// the tests click (main-window pixels) printed once the panels are drawn.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "support/support.h"

namespace {

void menuStatus(int status, int, int) {
    std::printf("menu %s\n", status == GLUT_MENU_IN_USE ? "open" : "closed");
    std::fflush(stdout);
}

void menuChoice(int) {}

void printRect(const char* name, const GLUI_Control* c) {
    glui_testing::Rect r = glui_testing::rect(c);
    std::printf("rect %s %d %d %d %d\n", name, r.x, r.y, r.w, r.h);
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    demo::echo = true;
    demo::Panels p = demo::build("GluiDemo", std::getenv("GLUI_DEMO_OPEN") != nullptr);
    if (!std::getenv("GLUI_DEMO_DISABLED")) p.left->enable();
    // A right-button menu on the main window only, as the tool has.
    glutSetWindow(p.mainWindow);
    glutCreateMenu(menuChoice);
    glutAddMenuEntry("Entry", 1);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMenuStatusFunc(menuStatus);
    glui_testing::settle(5000);
    printRect("count", p.count);
    printRect("tx", p.fields[0]);
    printRect("ty", p.fields[1]);
    printRect("radius", p.radius);
    printRect("cube", glui_testing::find(p.right, "Cube"));
    printRect("quit", glui_testing::find(p.right, "Quit"));
    std::printf("ready\n");
    std::fflush(stdout);
    glutMainLoop();
    return 0;
}
