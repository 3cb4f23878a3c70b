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

// The current solid's Composed matrix and its product up to a step,
// computed once for all the views that follow one change: only while they
// are told of it, so neither is ever stale.
struct Products {
    unsigned telling = 0;  // the change told, 0 between changes
    bool composedKnown = false;
    std::size_t afterKnown = 0;  // the step of `after`, 0 for none
    float composed[16];
    float after[16];
};
Products products;

// A change of the scene refreshes Composed and, with a step marked, its
// "After step": the one walk that gives both does it at the first call.
bool bothNeeded(std::size_t k) {
    return (products.telling & SCENE_EDITED) && !products.composedKnown && products.afterKnown == 0 && k > 0 &&
           k == markedStep();
}

void computeBoth(const Primitive& p, std::size_t k) {
    composedAndUpTo(p, k, products.composed, products.after);
    products.composedKnown = true;
    products.afterKnown = k;
}

}  // namespace

void followScene(unsigned changes, void (*refresh)(unsigned what)) { views.push_back({changes, refresh}); }

void sceneChanged(unsigned what) {
    products = Products();
    products.telling = what;
    for (const View& v : views)
        if (v.changes & what) v.refresh(what);
    products = Products();
}

const float* composedOfCurrent() {
    if (products.composedKnown) return products.composed;
    const Primitive* p = scene.currentPrimitive();
    if (p && bothNeeded(markedStep())) {
        computeBoth(*p, markedStep());
    } else {
        if (p && !p->transformations.empty())
            glMatrixOf([p] { p->applyTransformations(); }, products.composed);
        else
            std::copy(IDENTITY_MATRIX, IDENTITY_MATRIX + 16, products.composed);
        products.composedKnown = products.telling != 0;
    }
    return products.composed;
}

const float* afterStepOfCurrent(std::size_t k) {
    if (k > 0 && products.afterKnown == k) return products.after;
    const Primitive* p = scene.currentPrimitive();
    if (p && bothNeeded(k)) {
        computeBoth(*p, k);
    } else {
        if (p)
            stepsMatrix(*p, 1, k, products.after);
        else
            std::copy(IDENTITY_MATRIX, IDENTITY_MATRIX + 16, products.after);
        products.afterKnown = products.telling != 0 ? k : 0;
    }
    return products.after;
}

void redisplayMainWindow() {
    if (glutGetWindow() != mainWindow) glutSetWindow(mainWindow);
    glutPostRedisplay();
}
