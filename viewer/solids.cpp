// The two Primitive members that turn the scene model into GL calls.
#include <GL/glut.h>

#include "scene/scene.h"
#include "solids/solids.h"
#include "viewer/viewer.h"

void Primitive::applyTransformations() const {
    for (const Transformation& t : transformations) {
        switch (t.type) {
        case TRANSLATE: glTranslatef(t.x, t.y, t.z); break;
        case ROTATE: glRotatef(t.angle, t.x, t.y, t.z); break;
        case SCALE: glScalef(t.x, t.y, t.z); break;
        default: break;  // carried, but has no effect
        }
    }
}

// The catalogue row's call, with the counts that solidDrawable gives.
void Primitive::drawSolid() const {
    int first, second;
    if (solidDrawable(*this, first, second)) solidOf(type)->draw(*this, first, second);
}
