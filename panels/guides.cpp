// What the panels hand the viewer's guides: the axis of the "New" rotation,
// also shown beside the fields, and the path of the current solid's origin
// during a Do or Undo.
#include <GL/glut.h>

#include <cmath>
#include <string>

#include "panels/internal.h"
#include "viewer/viewer.h"

GLUI_StaticText* axisText = nullptr;

namespace {

// The chain that the trail follows: a rotation's points between two steps
// lie on an arc about its axis through the world origin.
struct TrailChain {
    bool turns = false;
    float axis[3] = {};
    float angle = 0;  // of the partial rotation at the front, at the last point
};
TrailChain chain;

constexpr float ARC_DEGREES = 3;      // at most, between two points of an arc
constexpr int MOST_ARC_POINTS = 120;  // between two steps

void addPoint(const float p[3]) { guideInput.trail.insert(guideInput.trail.end(), p, p + 3); }

// Where the current primitive's origin lies in the world.
void currentOrigin(float p[3]) {
    float m[16];
    glMatrixOf([] { scene.currentPrimitive()->applyTransformations(); }, m);
    for (int i = 0; i < 3; i++) p[i] = m[12 + i];
}

std::string axisValue(float v) { return formatMatrixValue(std::fabs(v) < 0.005f ? 0.0f : v); }

}  // namespace

void showRotationAxis() {
    guideInput.rotationAxis = false;
    const bool rotate = transformType == ROTATE_BUTTON;
    std::string text = "no axis";
    if (rotate) {
        // The axis as GL turns about it: a quarter turn's matrix holds the
        // unit axis in its antisymmetric part, and none for an axis too short
        // to turn about.
        float m[16];
        rotationMatrix(90, tx, ty, tz, m);
        const float a[3] = {(m[6] - m[9]) / 2, (m[8] - m[2]) / 2, (m[1] - m[4]) / 2};
        const float length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        if (length > 0.5f) {
            guideInput.rotationAxis = true;
            for (int i = 0; i < 3; i++) guideInput.axis[i] = a[i] / length;
            const float* n = guideInput.axis;
            text = "axis (" + axisValue(n[0]) + ", " + axisValue(n[1]) + ", " + axisValue(n[2]) + ")";
        }
    }
    axisText->set_text(text.c_str());
    axisText->set_visible(showGuides && rotate);
}

void showGuidesInPanels() {
    showRotationAxis();
    showReadoutForGuides();
    showStepsOrderForGuides();
    // Composed and After step k: which column is which axis.
    tintColumns(composedMatrixCells, showGuides != 0);
    tintColumns(afterStepMatrixCells, showGuides != 0);
}

void startTrail(int type, float x, float y, float z, float frontAngle) {
    clearTrail();
    continueTrail(type, x, y, z, frontAngle);
    float p[3];
    currentOrigin(p);
    addPoint(p);
}

void continueTrail(int type, float x, float y, float z, float frontAngle) {
    chain.turns = type == ROTATE;
    chain.axis[0] = x, chain.axis[1] = y, chain.axis[2] = z;
    chain.angle = frontAngle;
}

void followInTrail(float frontAngle) {
    const std::vector<float>& trail = guideInput.trail;
    if (trail.empty() || !scene.currentPrimitive()) return;
    if (chain.turns) {
        // The origin turns with the partial rotation at the front: from the
        // last point on, by the angle that the rotation has grown since.
        const float turn = frontAngle - chain.angle;
        const float last[3] = {trail[trail.size() - 3], trail[trail.size() - 2], trail[trail.size() - 1]};
        const int points =
            static_cast<int>(std::fmin(std::ceil(std::fabs(turn) / ARC_DEGREES), static_cast<float>(MOST_ARC_POINTS)));
        for (int i = 1; i < points; i++) {
            float m[16];
            rotationMatrix(turn * i / points, chain.axis[0], chain.axis[1], chain.axis[2], m);
            float p[3];
            for (int r = 0; r < 3; r++) p[r] = m[r] * last[0] + m[4 + r] * last[1] + m[8 + r] * last[2];
            addPoint(p);
        }
        chain.angle = frontAngle;
    }
    float p[3];
    currentOrigin(p);
    addPoint(p);
}

void clearTrail() { guideInput.trail.clear(); }
