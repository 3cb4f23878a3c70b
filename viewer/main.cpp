/*
 * Builds the window, then hands control to GLUT's loop.
 */
#include <GL/glut.h>

#include "viewer/viewer.h"

int main(int argc, char** argv) {
    startUp(&argc, argv);
    // The quit keys exit from inside this call.
    glutMainLoop();
    return 0;
}
