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

// Vertex counts of freeglut 3.4's meshes, measured against its warnings.
long long sphereVertices(long long slices, long long stacks) { return slices * (stacks - 1) + 2; }
long long coneVertices(long long slices, long long stacks) { return slices * (stacks + 2) + 1; }
long long torusVertices(long long sides, long long rings) { return sides * rings; }

struct Solid {
    int type;
    // The two tessellation counts and freeglut's vertex count for them;
    // null for solids without counts.
    float Primitive::*firstCount;
    float Primitive::*secondCount;
    long long (*vertices)(long long, long long);
    void (*draw)(const Primitive& p, int m, int n);
};

const Solid solids[] = {
    {SPHERE, &Primitive::param2, &Primitive::param3, sphereVertices,
     [](const Primitive& p, int slices, int stacks) { glutSolidSphere(p.param1, slices, stacks); }},
    {CUBE, nullptr, nullptr, nullptr, [](const Primitive& p, int, int) { glutSolidCube(p.param1); }},
    {CONE, &Primitive::param3, &Primitive::param4, coneVertices,
     [](const Primitive& p, int slices, int stacks) { glutSolidCone(p.param1, p.param2, slices, stacks); }},
    {TORUS, &Primitive::param3, &Primitive::param4, torusVertices,
     [](const Primitive& p, int sides, int rings) { glutSolidTorus(p.param1, p.param2, sides, rings); }},
    {TEAPOT, nullptr, nullptr, nullptr, [](const Primitive& p, int, int) { glutSolidTeapot(p.param1); }},
    {DODECAHEDRON, nullptr, nullptr, nullptr, [](const Primitive&, int, int) { glutSolidDodecahedron(); }},
    {OCTAHEDRON, nullptr, nullptr, nullptr, [](const Primitive&, int, int) { glutSolidOctahedron(); }},
    {TETRAHEDRON, nullptr, nullptr, nullptr, [](const Primitive&, int, int) { glutSolidTetrahedron(); }},
    {ICOSAHEDRON, nullptr, nullptr, nullptr, [](const Primitive&, int, int) { glutSolidIcosahedron(); }},
};

const Solid* solidOf(int type) {
    for (const Solid& s : solids)
        if (s.type == type) return &s;
    return nullptr;
}

// Truncates a count toward zero; false when it falls outside 0..65535
// (also for NaN, which has no integer value).
bool countOf(float v, int& n) {
    if (!(v > -1.0f && v < 65536.0f)) return false;
    n = static_cast<int>(v);
    return true;
}

// freeglut 3.4 ends the process for negative slices and for meshes too big
// to allocate, and wraps its 16-bit indices above 65535 vertices. So a solid
// is drawn only when each count, truncated toward zero, lies in 0..65535 and
// its vertex count is at most 65535; otherwise nothing is drawn and the
// stored values stay as they are.
bool countsOf(const Solid& s, const Primitive& p, int& m, int& n) {
    m = n = 0;
    if (!s.vertices) return true;
    return countOf(p.*s.firstCount, m) && countOf(p.*s.secondCount, n) && s.vertices(m, n) <= 65535;
}

}  // namespace

bool solidDrawable(const Primitive& p) {
    const Solid* s = solidOf(p.type);
    int m, n;
    return s && countsOf(*s, p, m, n);
}

void Primitive::drawSolid() const {
    const Solid* s = solidOf(type);
    int m, n;
    if (s && countsOf(*s, *this, m, n)) s->draw(*this, m, n);
}
