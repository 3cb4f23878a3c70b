// The views that follow the scene. Whatever changes the scene (or the Steps
// selection, or whether an animation runs) says so here once, and every view
// that follows that change refreshes itself.
//
// A new view: write its refresh, taking what changed, and register it from
// its own builder with followScene, naming the changes it follows. Nothing
// else calls it, and no view relies on another's being refreshed first.
#include <GL/glut.h>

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

}  // namespace

void followScene(unsigned changes, void (*refresh)(unsigned what)) { views.push_back({changes, refresh}); }

void sceneChanged(unsigned what) {
    for (const View& v : views)
        if (v.changes & what) v.refresh(what);
}

void redisplayMainWindow() {
    if (glutGetWindow() != mainWindow) glutSetWindow(mainWindow);
    glutPostRedisplay();
}
