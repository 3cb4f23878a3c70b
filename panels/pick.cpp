// What a Shift+Ctrl pick in the view does to the panels; start-up hands
// these to the viewer, which knows nothing of the panels.
#include "panels/internal.h"

bool finishAnimationForPick() {
    if (!animationRunning()) return false;
    finishAndStopAnimation();
    return true;
}

void showPickInPanels(bool selected, bool animationCompleted) {
    // A solid picked is the next action: the trail of the last Do goes.
    if (selected) {
        clearTrail();
        updateUndoButton();
    }
    if (selected || animationCompleted) sceneChanged(SCENE_EDITED);
}
