// Shift+Ctrl click: selects the primitive under the pointer by rendering the
// scene in GL selection mode with the view's own projection and camera.
#include <GL/glut.h>

#include <vector>

#include "scene/scene.h"
#include "viewer/viewer.h"

namespace {

constexpr int PICK_REGION = 5;  // logical pixels, centred on the pointer
constexpr int HIT_RECORD = 4;   // name count, min depth, max depth, one name

}  // namespace

PickHooks pickHooks = {nullptr, nullptr};

int nearestHit(const unsigned int* buffer, int hits) {
    int name = -1;
    unsigned int nearest = 0;
    const unsigned int* record = buffer;
    for (int i = 0; i < hits; i++) {
        const unsigned int names = record[0];
        const unsigned int minDepth = record[1];
        if (names > 0 && (name < 0 || minDepth < nearest)) {
            nearest = minDepth;
            name = static_cast<int>(record[3]);
        }
        record += 3 + names;
    }
    return name;
}

void renderForPicking() {
    for (const Primitive& p : scene) {
        if (isHidden(p)) continue;
        glLoadName(p.id);
        glPushMatrix();
        p.applyTransformations();
        p.drawSolid();
        glPopMatrix();
    }
}

void pick(int x, int y) {
    if (scene.empty()) return;
    const bool sceneChanged = pickHooks.before && pickHooks.before();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Room for every primitive's hit record, so that overlapping solids do
    // not overflow the buffer; the nearest of them wins below.
    std::vector<GLuint> buffer(scene.size() * HIT_RECORD);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, PICK_REGION * pixelScale, PICK_REGION * pixelScale, viewport);
    gluPerspective(FIELD_OF_VIEW, aspect, NEAR_PLANE, FAR_PLANE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    loadCamera();
    renderForPicking();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();

    const GLint hits = glRenderMode(GL_RENDER);
    const int id = hits > 0 ? nearestHit(buffer.data(), hits) : -1;
    if (id >= 0) scene.selectById(id);
    if (pickHooks.after) pickHooks.after(id >= 0, sceneChanged);
}
