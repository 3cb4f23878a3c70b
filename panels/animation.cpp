// Do and Undo shown as a chain of 50 timer steps, each replacing the partial
// transformation at the front of the current primitive's list.
#include <GL/glut.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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
// Timer steps of one transformation: 50, fewer only in a long replay.
int chainTicks = ANIM_STEPS;

// A Do or Undo about the solid's centre animates the middle of its three
// steps, under the move back at the front.
struct Pivot {
    bool on = false;
    std::size_t middle = 0;  // the step animated
};
Pivot pivot;

// Play: the current solid's steps done again from the identity, one Do
// after another. The steps as they were are kept, so that a stop at any
// moment gives them back whole.
struct Replay {
    bool on = false;
    std::vector<Transformation> steps;  // oldest first
    std::vector<std::size_t> groups;    // their first steps, oldest first
    std::size_t next = 0;               // the first step not yet replayed, from 0
    std::size_t perTick = 1;            // steps a timer step adds, in a very long list
};
Replay replay;

// The whole replay never takes longer than this.
constexpr int REPLAY_MOST_MS = 20000;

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
    chainTicks = ANIM_STEPS;
    pivot = Pivot();
    replay.on = false;
    replay.steps.clear();
}

// Where the solid's own origin lies in the world: the centre it turns and
// scales about.
void solidCentre(float c[3]) {
    float m[16];
    glMatrixOf([] { scene.currentPrimitive()->applyTransformations(); }, m);
    for (int i = 0; i < 3; i++) c[i] = m[12 + i];
}

// The three steps of a turn or scaling about c, its middle one as at the
// start of the chain (no change yet), as GL needs them: the move that brings
// c to the origin acts first.
void addPivotSteps(int type, const float c[3], const Transformation& back) {
    const std::size_t n = scene.currentPrimitive()->stepCount();
    // 0 - c, not -c: a centre on an axis moves by 0 along the others, not -0.
    scene.addTransformation(TRANSLATE, 0 - c[0], 0 - c[1], 0 - c[2], 0);
    const Transformation start = partialTransformation(type, true, 1, animX, animY, animZ, animAngle);
    scene.addTransformation(start.type, start.x, start.y, start.z, start.angle);
    scene.addTransformation(back.type, back.x, back.y, back.z, back.angle);
    pivot.on = true;
    pivot.middle = n + 2;
}

void takeBackPivotSteps() {
    dropNewestStepGroup(*scene.currentPrimitive());
    for (int i = 0; i < 3; i++) scene.undoTransformation();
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
    if (aboutChoice == ABOUT_CENTRE && (animType == ROTATE || animType == SCALE)) {
        float c[3];
        solidCentre(c);
        const Primitive& p = *scene.currentPrimitive();
        addStepGroup(p.id, p.stepCount() + 1);
        addPivotSteps(animType, c, Transformation(TRANSLATE, c[0], c[1], c[2], 0));
        startChain(ANIM_DO);
        // The solid's origin stays where it is: its trail is that point.
        startTrail(0, 0, 0, 0, 0);
        sceneChanged(SCENE_EDITED);
    } else {
        startChain(ANIM_DO);
        startTrail(animType, animX, animY, animZ, 0);
    }
    armStep();
}

void undoAction() {
    if (scene.empty() || !scene.hasTransformations() || !readyForNewChain()) return;
    const Primitive& p = *scene.currentPrimitive();
    startChain(ANIM_UNDO);
    int type = 0;
    if (newestStepsGrouped(p)) {
        pivot.on = true;
        pivot.middle = p.stepCount() - 1;
        const Transformation& t = *p.step(pivot.middle);
        type = t.type;
        animX = t.x, animY = t.y, animZ = t.z, animAngle = t.angle;
        animType = type;
        startTrail(0, 0, 0, 0, 0);
    } else {
        scene.newestTransformation(type, animX, animY, animZ, animAngle);
        animType = type;
        startTrail(animType, animX, animY, animZ, animAngle);
    }
    armStep();
}

namespace {

float chainFraction(int step) {
    return chainTicks == ANIM_STEPS ? stepFraction(step)
                                    : static_cast<float>((step + 1) / static_cast<double>(chainTicks));
}

// Sets up the Do of the next steps of the replay: those it adds at once,
// and the one it animates.
void beginReplayUnit() {
    const std::size_t k = replay.next;
    const bool grouped = replay.perTick == 1 &&
                         std::find(replay.groups.begin(), replay.groups.end(), k + 1) != replay.groups.end() &&
                         k + 2 < replay.steps.size();
    if (grouped) {
        const Transformation& turn = replay.steps[k + 1];
        const Transformation& there = replay.steps[k];
        animType = turn.type;
        animX = turn.x, animY = turn.y, animZ = turn.z, animAngle = turn.angle;
        scene.addTransformation(there.type, there.x, there.y, there.z, there.angle);
        const Transformation start = partialTransformation(animType, true, 1, animX, animY, animZ, animAngle);
        scene.addTransformation(start.type, start.x, start.y, start.z, start.angle);
        const Transformation& back = replay.steps[k + 2];
        scene.addTransformation(back.type, back.x, back.y, back.z, back.angle);
        pivot.on = true;
        pivot.middle = k + 2;
        continueTrail(0, 0, 0, 0, 0);
        return;
    }
    pivot = Pivot();
    // In a very long list, all but the last of a timer step's steps come at once.
    const std::size_t last = std::min(replay.steps.size(), k + replay.perTick) - 1;
    for (std::size_t i = k; i < last; i++) {
        const Transformation& t = replay.steps[i];
        scene.addTransformation(t.type, t.x, t.y, t.z, t.angle);
    }
    const Transformation& t = replay.steps[last];
    animType = t.type;
    animX = t.x, animY = t.y, animZ = t.z, animAngle = t.angle;
    continueTrail(animType, animX, animY, animZ, 0);
}

// The steps of the unit just animated, as they were; then the next unit,
// true, or false at the end of the replay.
bool nextReplayUnit() {
    const std::size_t done = pivot.on ? replay.next + 3 : std::min(replay.steps.size(), replay.next + replay.perTick);
    // The animated step as it was, not as the last fraction computed it.
    const std::size_t animated = pivot.on ? pivot.middle : done;
    scene.setStep(animated, replay.steps[animated - 1]);
    replay.next = done;
    if (done >= replay.steps.size()) return false;
    sceneChanged(SCENE_EDITED);
    matricesRollout->set_w(2);
    animStep = 0;
    chainStartMs = clockMs();
    newChainToken();
    beginReplayUnit();
    armStep();
    return true;
}

// The replayed solid's steps whole again, as before Play.
void restoreReplayedSteps() {
    while (scene.hasTransformations()) scene.undoTransformation();
    for (const Transformation& t : replay.steps) scene.addTransformation(t.type, t.x, t.y, t.z, t.angle);
}

}  // namespace

void playAction() {
    const Primitive* p = scene.currentPrimitive();
    if (!p || p->transformations.empty() || !readyForNewChain()) return;
    const std::vector<Transformation> steps(p->transformations.rbegin(), p->transformations.rend());
    const std::vector<std::size_t> groups = stepGroupsOf(p->id);
    startChain(ANIM_DO);
    replay.on = true;
    replay.steps = steps;
    replay.groups = groups;
    replay.next = 0;
    // 50 timer steps each while the whole fits in the time; fewer, down to
    // one, and then several steps to a timer step.
    const std::size_t n = steps.size();
    const std::size_t mostTicks = REPLAY_MOST_MS / ANIM_PERIOD_MS;
    chainTicks = static_cast<int>(std::clamp<std::size_t>(mostTicks / n, 1, ANIM_STEPS));
    replay.perTick = (n + mostTicks - 1) / mostTicks;
    while (scene.hasTransformations()) scene.undoTransformation();
    startTrail(0, 0, 0, 0, 0);
    beginReplayUnit();
    sceneChanged(SCENE_EDITED);
    armStep();
    redisplayMainWindow();
}

bool replaying() { return animationRunning() && replay.on; }

void stopReplay() {
    if (replaying()) finishAndStopAnimation();
}

void animationTick(int value) {
    if (value != liveChain || animMode == ANIM_NONE) return;
    const float t = chainFraction(animStep);
    if (animStopRequested) {
        endChain();
        return;
    }
    const bool undo = animMode == ANIM_UNDO;
    Transformation p = partialTransformation(animType, undo, t, animX, animY, animZ, animAngle);
    if (pivot.on) {
        scene.setStep(pivot.middle, p);
    } else {
        if (animStep > 0 || undo) scene.undoTransformation();
        scene.addTransformation(p.type, p.x, p.y, p.z, p.angle);
    }
    followInTrail(p.angle);
    // Steps' own displays follow every step; Composed waits for the end.
    sceneChanged(ANIMATION_STEPPED);
    if (animStep < chainTicks - 1) {
        animStep++;
        armStep();
    } else if (!(replay.on && nextReplayUnit())) {
        const bool pivoted = pivot.on;
        endChain();
        if (undo) {
            if (pivoted)
                takeBackPivotSteps();
            else
                scene.undoTransformation();
        }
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
        if (replay.on) {
            restoreReplayedSteps();
            replay.on = false;
            sceneChanged(SCENE_EDITED);
        } else if (pivot.on) {
            if (animMode == ANIM_UNDO)
                takeBackPivotSteps();
            else
                scene.setStep(pivot.middle, Transformation(animType, animX, animY, animZ, animAngle));
        } else if (animMode == ANIM_UNDO) {
            scene.undoTransformation();
        } else {
            if (animStep > 0) scene.undoTransformation();
            scene.addTransformation(animType, animX, animY, animZ, animAngle);
        }
        followInTrail(animMode == ANIM_UNDO ? 0 : animAngle);
    }
    redisplayMainWindow();
}

std::size_t animatedStep() {
    if (!animationRunning()) return 0;
    if (pivot.on) return pivot.middle;
    const Primitive* p = scene.currentPrimitive();
    return p ? p->stepCount() : 0;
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
