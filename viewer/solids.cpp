// The two Primitive members that turn the scene model into GL calls.
#include <GL/glut.h>

#include "scene/scene.h"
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

namespace {

// The GL half of each primitive type: its GLUT call, with the counts that
// solidDrawable gives.
struct SolidDraw {
    int type;
    void (*draw)(const Primitive& p, int m, int n);
};

const SolidDraw solidDraws[] = {
    {SPHERE, [](const Primitive& p, int slices, int stacks) { glutSolidSphere(p.param1, slices, stacks); }},
    {CUBE, [](const Primitive& p, int, int) { glutSolidCube(p.param1); }},
    {CONE, [](const Primitive& p, int slices, int stacks) { glutSolidCone(p.param1, p.param2, slices, stacks); }},
    {TORUS, [](const Primitive& p, int sides, int rings) { glutSolidTorus(p.param1, p.param2, sides, rings); }},
    {TEAPOT, [](const Primitive& p, int, int) { glutSolidTeapot(p.param1); }},
    {DODECAHEDRON, [](const Primitive&, int, int) { glutSolidDodecahedron(); }},
    {OCTAHEDRON, [](const Primitive&, int, int) { glutSolidOctahedron(); }},
    {TETRAHEDRON, [](const Primitive&, int, int) { glutSolidTetrahedron(); }},
    {ICOSAHEDRON, [](const Primitive&, int, int) { glutSolidIcosahedron(); }},
};

}  // namespace

void Primitive::drawSolid() const {
    int m, n;
    if (!solidDrawable(*this, m, n)) return;
    for (const SolidDraw& s : solidDraws)
        if (s.type == type) s.draw(*this, m, n);
}
