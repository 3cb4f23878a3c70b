// Do and Undo shown as a chain of 50 timer steps, each replacing the partial
// transformation at the front of the current primitive's list.
#include <GL/glut.h>

#include <algorithm>
#include <cstdint>

#include "panels/internal.h"
#include "viewer/viewer.h"

int animMode = ANIM_NONE;
int animStep = 0;
int animStopRequested = 0;
float animX = 0, animY = 0, animZ = 0, animAngle = 0;

namespace {

// A stopped chain's pending timer still fires (GLUT timers cannot be
// cancelled), possibly after a new chain has started. Each timer carries the
// token of the chain that armed it, and only the live chain's timer acts.
int liveChain = 0;
// The type of the transformation being applied or taken back.
int animType = 0;
// When Do or Undo was pressed, on the chain's clock.
int chainStartMs = 0;

// GLUT's own clock, the one its timers count on.
int clockMs() { return glutGet(GLUT_ELAPSED_TIME); }

// Any pending step of the chain so far becomes stale.
void newChainToken() { liveChain = (liveChain + 1) & 0x3fffffff; }

void armStep() {
    glutTimerFunc(static_cast<unsigned>(stepDelayMs(chainStartMs, animStep, clockMs())), animationTick, liveChain);
}

void endChain() {
    animStep = 0;
    animMode = ANIM_NONE;
    animStopRequested = 0;
    newChainToken();
}

// Do and Undo are enabled again right after a stop request (by Save, a pick,
// Create or Delete), before the old chain's timer has fired; the stopped chain
// is retired here so that the new one is the only one running.
bool readyForNewChain() {
    if (animMode == ANIM_NONE) return true;
    if (!animStopRequested) return false;
    endChain();
    return true;
}

void startChain(int mode) {
    animMode = mode;
    animStep = 0;
    chainStartMs = clockMs();
    newChainToken();
    doButton->disable();
    undoButton->disable();
    sceneChanged(RUNNING_CHANGED);
}

}  // namespace

float stepFraction(int step) { return static_cast<float>((step + 1) / static_cast<double>(ANIM_STEPS)); }

int stepDelayMs(int startMs, int step, int nowMs) {
    // In unsigned arithmetic, so that a wrapped clock still gives the time
    // since the press.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(startMs));
    const int64_t left = static_cast<int64_t>(step + 1) * ANIM_PERIOD_MS - elapsed;
    return static_cast<int>(std::clamp<int64_t>(left, 0, ANIM_PERIOD_MS));
}

Transformation partialTransformation(int type, bool undo, float t, float x, float y, float z, float angle) {
    const double f = undo ? 1.0 - t : static_cast<double>(t);
    switch (type) {
    case TRANSLATE:
        return Transformation(TRANSLATE, static_cast<float>(f * x), static_cast<float>(f * y),
                              static_cast<float>(f * z), 0);
    case ROTATE: return Transformation(ROTATE, x, y, z, static_cast<float>(f * angle));
    case SCALE:
        return Transformation(SCALE, static_cast<float>(1 + (x - 1.0) * f), static_cast<float>(1 + (y - 1.0) * f),
                              static_cast<float>(1 + (z - 1.0) * f), 0);
    default:
        // A code without effect (from a loaded file) stays as it is, so that
        // each step's erase takes back only what the step before added.
        return Transformation(type, x, y, z, angle);
    }
}

void doAction() {
    if (scene.empty() || !readyForNewChain()) return;
    animAngle = angleField->get_float_val();
    animX = txField->get_float_val();
    animY = tyField->get_float_val();
    animZ = tzField->get_float_val();
    animType = transformCodeOf(transformType);
    startChain(ANIM_DO);
    startTrail(animType, animX, animY, animZ, 0);
    armStep();
}

void undoAction() {
    if (scene.empty() || !scene.hasTransformations() || !readyForNewChain()) return;
    startChain(ANIM_UNDO);
    int type = 0;
    scene.newestTransformation(type, animX, animY, animZ, animAngle);
    animType = type;
    startTrail(animType, animX, animY, animZ, animAngle);
    armStep();
}

void animationTick(int value) {
    if (value != liveChain || animMode == ANIM_NONE) return;
    const float t = stepFraction(animStep);
    if (animStopRequested) {
        endChain();
        return;
    }
    const bool undo = animMode == ANIM_UNDO;
    if (animStep > 0 || undo) scene.undoTransformation();
    Transformation p = partialTransformation(animType, undo, t, animX, animY, animZ, animAngle);
    scene.addTransformation(p.type, p.x, p.y, p.z, p.angle);
    followInTrail(p.angle);
    // Steps' own displays follow every step; Composed waits for the end.
    sceneChanged(ANIMATION_STEPPED);
    if (animStep < ANIM_STEPS - 1) {
        animStep++;
        armStep();
    } else {
        endChain();
        if (undo) scene.undoTransformation();
        doButton->enable();
        updateUndoButton();
        sceneChanged(SCENE_EDITED);
        matricesRollout->set_w(2);
    }
    redisplayMainWindow();
}

void finishAnimation() {
    // Once stopped, the chain has already been completed or abandoned (and
    // after Delete or Load the current primitive is another one).
    if (animationRunning()) {
        if (animMode == ANIM_UNDO) {
            scene.undoTransformation();
        } else {
            if (animStep > 0) scene.undoTransformation();
            scene.addTransformation(animType, animX, animY, animZ, animAngle);
        }
        followInTrail(animMode == ANIM_UNDO ? 0 : animAngle);
    }
    redisplayMainWindow();
}

void updateUndoButton() {
    if (scene.hasTransformations())
        undoButton->enable();
    else
        undoButton->disable();
}

bool animationRunning() { return animMode != ANIM_NONE && !animStopRequested; }

void stopAnimation(bool complete) {
    if (!animationRunning()) return;
    if (complete) finishAnimation();
    animStopRequested = 1;
}

void finishAndStopAnimation() {
    finishAnimation();
    animStopRequested = 1;
    doButton->enable();
    updateUndoButton();
    sceneChanged(RUNNING_CHANGED);
}

void retireAnimation() {
    endChain();
    animX = animY = animZ = animAngle = 0;
}
