// The start-up picture drawn with nothing but the GL calls it needs: the
// benchmarks' baselines draw it under their bare scenes.
#include <GL/freeglut.h>

#include "support/support.h"
#include "viewer/viewer.h"

namespace support {

// Takes the viewer's pan and eye position once, so that drawing from the copy reads no viewer
// state.
BareCamera currentCamera() {
    BareCamera c;
    c.panX = panX;
    c.panY = panY;
    eyePosition(c.eyeX, c.eyeY, c.eyeZ);
    return c;
}

void bareView(const BareCamera& c) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Issued before the look-at, so the pan moves the picture in eye space, along the screen's
    // axes whatever the eye's direction. A pan of 10 shifts it by one unit.
    glTranslatef(c.panX / 10, c.panY / 10, 0);
    gluLookAt(c.eyeX, c.eyeY, c.eyeZ, 0, 0, 0, 0, 1, 0);
    glColor3f(0.75f, 0.75f, 0.75f);
    for (int pass = 0; pass < 2; pass++) {
        for (int i = -100; i < 100; i++) {
            // The lines through the origin are left out, as the coloured axes are drawn there.
            if (i == 0) continue;
            glBegin(GL_LINE_STRIP);
            for (int j = -100; j < 100; j++) {
                glNormal3f(0, 1, 0);
                // Pass 0 draws the lines along z, pass 1 those along x.
                if (pass)
                    glVertex3i(j, 0, i);
                else
                    glVertex3i(i, 0, j);
            }
            glEnd();
        }
    }
    // Unlit, the axes show their plain colours. Lighting is on and the line width 1 on return,
    // whatever they were before.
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
}

}  // namespace support
