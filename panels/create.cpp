// Create, from its button or an exercise's Start, and the controls that
// follow which solids the scene holds.
#include <GL/glut.h>

#include "panels/internal.h"

void followSceneInControls() {
    // The trail of the last Do belongs to a solid that may be gone.
    clearTrail();
    if (scene.empty()) {
        deleteButton->disable();
        saveButton->disable();
        transformationsPanel->disable();
        return;
    }
    deleteButton->enable();
    saveButton->enable();
    enableTransformationsPanel();
    updateUndoButton();
}

void createSolid(int type, float p1, float p2, float p3, float p4) {
    stopAnimation(true);
    scene.createPrimitive(type, p1, p2, p3, p4);
    followSceneInControls();
    sceneChanged(SCENE_EDITED);
    glutPostRedisplay();
}
