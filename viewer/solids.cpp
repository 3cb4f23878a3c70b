// The members that turn the scene model into GL calls.
#include <GL/glut.h>

#include "scene/scene.h"
#include "solids/solids.h"
#include "viewer/viewer.h"

void Transformation::apply() const {
    switch (type) {
    case TRANSLATE: glTranslatef(x, y, z); break;
    case ROTATE: glRotatef(angle, x, y, z); break;
    case SCALE: glScalef(x, y, z); break;
    default: break;  // carried, but has no effect
    }
}

void Primitive::applyTransformations() const {
    for (const Transformation& t : transformations) t.apply();
}

// The catalogue row's call, with the counts that solidDrawable gives.
void Primitive::drawSolid() const {
    int first, second;
    if (solidDrawable(*this, first, second)) solidOf(type)->draw(*this, first, second);
}
