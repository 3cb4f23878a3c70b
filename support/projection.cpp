// Where a world point lands in the window, as the tests probe pixels and
// the real-input tests aim the pointer.
#include <GL/freeglut.h>
#include <GL/glu.h>

#include "viewer/viewer.h"

#include "support/support.h"

namespace support {

void projectToWindow(double x, double y, double z, int& wx, int& wy) {
    GLdouble model[16], proj[16], px, py, pz;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, model, proj, viewport, &px, &py, &pz);
    wx = static_cast<int>(px);
    wy = static_cast<int>(py);
}

void pointerAt(double x, double y, double z, int& wx, int& wy) {
    glutSetWindow(mainWindow);
    display();
    int gy;
    projectToWindow(x, y, z, wx, gy);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    wy = viewport[3] - 1 - gy;
}

}  // namespace support
