// Guides: what helps a learner read the view. Arrowheads, letters and dashed
// negative halves on the world axes, letters on the local axes, the axis of
// the rotation being prepared with its sense, and the path of a Do. Drawn
// from the plain data the panels hand over; off, nothing of it is drawn.
#include <GL/glut.h>

#include <cmath>
#include <vector>

#include "scene/scene.h"
#include "viewer/viewer.h"

int showGuides = 0;
GuideInput guideInput;
LabelFont labelFont;

namespace {

constexpr float ARROW_LENGTH = 0.6f;
constexpr float ARROW_RADIUS = 0.18f;
constexpr int ARROW_SLICES = 12;
constexpr float DASH = 0.3f;
constexpr float DASH_PERIOD = 0.5f;
// The curved arrow of the rotation's sense: a circle about the axis, near
// its positive end, open where its arrowhead points.
constexpr float SENSE_AT = 4.5f;
constexpr float SENSE_RADIUS = 0.5f;
constexpr float SENSE_DEGREES = 270;
constexpr int SENSE_SEGMENTS = 40;
// Depth pushed back by this share of the range: where the rotation's axis
// lies along a world axis, the world axis stays in front of it.
constexpr double ROTATION_AXIS_DEPTH = 0.001;

struct Vec {
    float x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(float k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
void vertex(Vec v) { glVertex3f(v.x, v.y, v.z); }

// A unit vector at right angles to the unit vector n, and n x it: a turn by
// a positive angle about n takes u towards v.
void around(Vec n, Vec& u, Vec& v) {
    const Vec other = std::fabs(n.x) < 0.9f ? Vec{1, 0, 0} : Vec{0, 1, 0};
    u = cross(n, other);
    const float length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    u = (1 / length) * u;
    v = cross(n, u);
}

// A solid cone from base along the unit vector d.
void arrowhead(Vec base, Vec d) {
    Vec u, v;
    around(d, u, v);
    const Vec tip = base + ARROW_LENGTH * d;
    for (Vec apex : {tip, base}) {
        glBegin(GL_TRIANGLE_FAN);
        vertex(apex);
        for (int i = 0; i <= ARROW_SLICES; i++) {
            const float a = 2 * float(PI) * i / ARROW_SLICES;
            vertex(base + ARROW_RADIUS * std::cos(a) * u + ARROW_RADIUS * std::sin(a) * v);
        }
        glEnd();
    }
}

// Unlit, filled whatever the polygon mode; put back after, but for the
// colour, which leaves the material that follows it (a colour put back
// without its material would make the floor's next glColor a no-op).
void beginGuide() {
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void endGuide() { glPopAttrib(); }

void drawRotationAxis(Vec n) {
    glDepthRange(ROTATION_AXIS_DEPTH, 1);
    glColor3fv(ROTATION_AXIS_COLOUR);
    glLineWidth(4);
    glBegin(GL_LINES);
    vertex(-ROTATION_AXIS_LENGTH * n);
    vertex(ROTATION_AXIS_LENGTH * n);
    glEnd();
    arrowhead(ROTATION_AXIS_LENGTH * n, n);
    // The positive sense: counterclockwise seen from the positive end.
    Vec u, v;
    around(n, u, v);
    const Vec centre = SENSE_AT * n;
    auto onCircle = [&](float degrees, float r) {
        const float a = degrees * float(PI) / 180;
        return centre + r * std::cos(a) * u + r * std::sin(a) * v;
    };
    glLineWidth(2);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= SENSE_SEGMENTS; i++) vertex(onCircle(SENSE_DEGREES * i / SENSE_SEGMENTS, SENSE_RADIUS));
    glEnd();
    // Its head: a flat triangle in the circle's plane, pointing along it.
    glBegin(GL_TRIANGLES);
    vertex(onCircle(SENSE_DEGREES, SENSE_RADIUS - 0.2f));
    vertex(onCircle(SENSE_DEGREES, SENSE_RADIUS + 0.2f));
    vertex(onCircle(SENSE_DEGREES + 40, SENSE_RADIUS));
    glEnd();
}

void drawTrail() {
    const std::vector<float>& points = guideInput.trail;
    const size_t reached = points.size() / 3;
    if (reached < 2) return;
    glDisable(GL_DEPTH_TEST);
    glColor3fv(TRAIL_COLOUR);
    glLineWidth(2);
    glBegin(GL_LINE_STRIP);
    for (size_t i = 0; i < reached; i++) glVertex3fv(&points[3 * i]);
    glEnd();
}

// The view's matrices, for placing labels in window pixels.
struct Projection {
    GLdouble model[16], proj[16];
    GLint viewport[4];
    Projection() {
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    // False for a point behind the eye or beyond the far plane.
    bool window(Vec p, double& x, double& y) const {
        double z;
        gluProject(p.x, p.y, p.z, model, proj, viewport, &x, &y, &z);
        return z >= 0 && z <= 1;
    }
};

// The label beside the end of an axis that runs from `from` to `tip`: to the
// left of the axis as it runs on screen, just past its end.
void label(const Projection& view, const char* text, Vec from, Vec tip, const float rgb[3]) {
    double tx, ty, fx, fy;
    if (!view.window(tip, tx, ty) || !view.window(from, fx, fy)) return;
    double dx = tx - fx, dy = ty - fy;
    const double length = std::sqrt(dx * dx + dy * dy);
    // An axis seen end on: up and to the right.
    if (length < 1) {
        dx = dy = std::sqrt(0.5);
    } else {
        dx /= length;
        dy /= length;
    }
    float w = 0, h = 0;
    labelFont.size(text, w, h);
    const double gap = 4 * pixelScale;
    const double px = -dy, py = dx;
    const double across = gap + (std::fabs(px) * w + std::fabs(py) * h) / 2;
    const double along = (std::fabs(dx) * w + std::fabs(dy) * h) / 2;
    const double cx = tx + px * across + dx * along;
    const double cy = ty + py * across + dy * along;
    // Where that is under a panel or past the window's edge, as near to it
    // as the view leaves room for.
    const GLint* viewport = view.viewport;
    int left = 0, right = viewport[2];
    if (labelFont.room) labelFont.room(viewport[2], left, right);
    const double x0 = left + gap, x1 = right - gap - w, y1 = viewport[3] - gap - h;
    const double bx = std::fmax(x0, std::fmin(cx - w / 2, x1)), by = std::fmax(gap, std::fmin(cy - h / 2, y1));
    const float x = static_cast<float>(bx), y = static_cast<float>(by);
    // A dark shadow keeps the letter readable over lines and light solids.
    static const float SHADOW[3] = {0, 0, 0};
    const float offset = pixelScale >= 1.5f ? 2.0f : 1.0f;
    labelFont.draw(text, x + offset, y - offset, SHADOW);
    labelFont.draw(text, x, y, rgb);
}

const Vec UNIT[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

void drawGuideAxes() {
    beginGuide();
    glLineWidth(2);
    for (int axis = 0; axis < 3; axis++) {
        const Vec e = UNIT[axis];
        glColor3fv(AXIS_COLOURS[axis]);
        glBegin(GL_LINES);
        vertex({0, 0, 0});
        vertex(GUIDE_AXIS_LENGTH * e);
        for (int k = 0; k < static_cast<int>(GUIDE_AXIS_LENGTH / DASH_PERIOD); k++) {
            const float at = k * DASH_PERIOD + (DASH_PERIOD - DASH);
            vertex(-at * e);
            vertex(-(at + DASH) * e);
        }
        glEnd();
        arrowhead(GUIDE_AXIS_LENGTH * e, e);
    }
    endGuide();
}

void drawGuides() {
    beginGuide();
    if (guideInput.rotationAxis && scene.currentPrimitive())
        drawRotationAxis({guideInput.axis[0], guideInput.axis[1], guideInput.axis[2]});
    drawTrail();
    endGuide();
}

void drawGuideLabels() {
    if (!labelFont.draw || !labelFont.size) return;
    const Projection world;
    const float tipAt = GUIDE_AXIS_LENGTH + ARROW_LENGTH;
    static const char* const WORLD_NAMES[3] = {"X", "Y", "Z"};
    static const char* const LOCAL_NAMES[3] = {"x'", "y'", "z'"};
    if (showAxis)
        for (int axis = 0; axis < 3; axis++)
            label(world, WORLD_NAMES[axis], {0, 0, 0}, tipAt * UNIT[axis], AXIS_COLOURS[axis]);
    const Primitive* p = scene.currentPrimitive();
    if (!showLocalAxes || !p) return;
    glPushMatrix();
    p->applyTransformations();
    const Projection local;
    glPopMatrix();
    for (int axis = 0; axis < 3; axis++)
        label(local, LOCAL_NAMES[axis], {0, 0, 0}, 2 * UNIT[axis], LOCAL_AXIS_COLOURS[axis]);
}

void drawTargetAxisLabels() {
    if (!targetGhost.shown || !labelFont.draw || !labelFont.size) return;
    glPushMatrix();
    glMultMatrixf(targetGhost.matrix);
    const Projection target;
    glPopMatrix();
    static const char* const NAMES[3] = {"x'", "y'", "z'"};
    for (int axis = 0; axis < 3; axis++) label(target, NAMES[axis], {0, 0, 0}, 2 * UNIT[axis], targetGhost.colour);
}
