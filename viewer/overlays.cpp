// What the learner's options draw over the scene: the current solid's own
// axes, and ghosts, a solid drawn as lines at a matrix of its own, for the
// learner's rollouts (a step's result, an exercise's target). Plain data
// filled by the panels; with no ghost shown the frame is the scene's alone.
#include <GL/glut.h>

#include <algorithm>

#include "scene/scene.h"
#include "viewer/viewer.h"

Ghost stepGhost;
Ghost targetGhost;

void drawLocalAxes() {
    const Primitive* p = scene.currentPrimitive();
    if (!p) return;
    glPushMatrix();
    p->applyTransformations();
    drawAxesHere();
    glPopMatrix();
}

void drawAxesHere(const float* colour) {
    // Over everything drawn so far, the solid included, and unlit.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glLineWidth(3);
    const float(*colours)[3] = showGuides ? LOCAL_AXIS_COLOURS : AXIS_COLOURS;
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; axis++) {
        int end[3] = {0, 0, 0};
        end[axis] = 2;
        glColor3fv(colour ? colour : colours[axis]);
        glVertex3i(0, 0, 0);
        glVertex3iv(end);
        // With the guides, a cross at 1 unit: the tip of the matrix's column.
        if (!showGuides) continue;
        for (int across = 0; across < 3; across++) {
            if (across == axis) continue;
            float tick[3] = {0, 0, 0};
            tick[axis] = 1;
            for (float side : {-LOCAL_TICK, LOCAL_TICK}) {
                tick[across] = side;
                glVertex3fv(tick);
            }
        }
    }
    glEnd();
    glLineWidth(1);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

static void drawGhost(const Ghost& g) {
    // Only drawSolid is needed; the list of transformations stays empty.
    const Primitive solid(0, g.type, g.params[0], g.params[1], g.params[2], g.params[3]);
    GLint polygon[2];
    glGetIntegerv(GL_POLYGON_MODE, polygon);
    glPushMatrix();
    glMultMatrixf(g.matrix);
    // Lines whatever the polygon mode, unlit, in the ghost's own colour; the
    // depth test stays so the ghost sits in the scene, not over it.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_LIGHTING);
    glColor3fv(g.colour);
    solid.drawSolid();
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT, polygon[0]);
    glPolygonMode(GL_BACK, polygon[1]);
    glPopMatrix();
}

void drawGhosts() {
    if (stepGhost.shown) drawGhost(stepGhost);
    if (stepGhost.shown && showLocalAxes) {
        glPushMatrix();
        glMultMatrixf(stepGhost.matrix);
        drawAxesHere();
        glPopMatrix();
    }
    if (targetGhost.shown) {
        drawGhost(targetGhost);
        glPushMatrix();
        glMultMatrixf(targetGhost.matrix);
        drawAxesHere(targetGhost.colour);
        glPopMatrix();
    }
}

std::vector<int> hiddenSolids;

bool isHidden(const Primitive& p) {
    return !hiddenSolids.empty() && std::find(hiddenSolids.begin(), hiddenSolids.end(), p.id) != hiddenSolids.end();
}
