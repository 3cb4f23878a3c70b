// The baselines of the start-up benchmark: the program's start-up without
// its panels (the same window, X resource read, GL state, menu and 3D view,
// from the same library), and, given "panels", the same with two bare
// subwindows on its edges at the panels' sizes, each cleared to the panels'
// grey.
#include <GL/freeglut.h>

#include <cstring>

#include "app/app.h"
#include "viewer/viewer.h"

namespace {

void panelDisplay() {
    glClearColor(0.86f, 0.86f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    const bool panels = argc > 1 && std::strcmp(argv[1], "panels") == 0;
    const Desk desk = readDesk(nullptr);
    const WindowPlace window = defaultWindow(desk.scale, desk.screenWidth, desk.screenHeight);
    glutInitWindowSize(window.width, window.height);
    glutInitWindowPosition(window.x, window.y);
    int one = 1;
    glutInit(&one, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    pixelScale = desk.scale;
    mainWindow = glutCreateWindow("Quorlen");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    initGLState();
    buildMenu();
    if (panels) {
        glutCreateSubWindow(mainWindow, window.width - 150, 0, 150, window.height);
        glutDisplayFunc(panelDisplay);
        glutCreateSubWindow(mainWindow, 0, 0, 233, window.height);
        glutDisplayFunc(panelDisplay);
    }
    glutMainLoop();
    return 0;
}
