// The views that follow the scene. Whatever changes the scene (or the Steps
// selection, or whether an animation runs) says so here once, and every view
// that follows that change refreshes itself.
//
// A new view: write its refresh, taking what changed, and register it from
// its own builder with followScene, naming the changes it follows. Nothing
// else calls it, and no view relies on another's being refreshed first.
#include <GL/glut.h>

#include <algorithm>
#include <vector>

#include "panels/internal.h"
#include "viewer/viewer.h"

namespace {

struct View {
    unsigned changes;
    void (*refresh)(unsigned what);
};

// In the order registered; start-up builds them all.
std::vector<View> views;

// The current solid's Composed matrix, computed once for all the views that
// follow one change: only while they are told of it, so it is never stale.
bool telling = false;
bool composedKnown = false;
float composed[16];

}  // namespace

void followScene(unsigned changes, void (*refresh)(unsigned what)) { views.push_back({changes, refresh}); }

void sceneChanged(unsigned what) {
    telling = true;
    composedKnown = false;
    for (const View& v : views)
        if (v.changes & what) v.refresh(what);
    telling = false;
    composedKnown = false;
}

const float* composedOfCurrent() {
    if (composedKnown) return composed;
    const Primitive* p = scene.currentPrimitive();
    if (p && !p->transformations.empty())
        glMatrixOf([p] { p->applyTransformations(); }, composed);
    else
        std::copy(IDENTITY_MATRIX, IDENTITY_MATRIX + 16, composed);
    composedKnown = telling;
    return composed;
}

void redisplayMainWindow() {
    if (glutGetWindow() != mainWindow) glutSetWindow(mainWindow);
    glutPostRedisplay();
}
