// The nine solids: what the panel, the drawing and the export know of each.
#include "scene/scene.h"

namespace {

// Vertex counts of freeglut 3.4's meshes, measured against its warnings.
long long sphereVertices(long long slices, long long stacks) { return slices * (stacks - 1) + 2; }
long long coneVertices(long long slices, long long stacks) { return slices * (stacks + 2) + 1; }
long long torusVertices(long long sides, long long rings) { return sides * rings; }

constexpr PrimitiveParam OFF = {nullptr, 0, PARAM_UNUSED};

// Truncates a count toward zero; false when it falls outside 0..65535
// (also for NaN, which has no integer value).
bool countOf(float v, int& n) {
    if (!(v > -1.0f && v < 65536.0f)) return false;
    n = static_cast<int>(v);
    return true;
}

}  // namespace

const PrimitiveType PRIMITIVE_TYPES[PRIMITIVE_TYPE_COUNT] = {
    {SPHERE, "Sphere",
     {{"Radius", 1, PARAM_FLOAT}, {"Slices", 10, PARAM_COUNT}, {"Stacks", 10, PARAM_COUNT}, OFF},
     "glutSolidSphere", sphereVertices},
    {CUBE, "Cube", {{"Size", 1, PARAM_FLOAT}, OFF, OFF, OFF}, "glutSolidCube", nullptr},
    {CONE, "Cone",
     {{"Base", 1, PARAM_FLOAT}, {"Height", 1, PARAM_FLOAT}, {"Slices", 10, PARAM_COUNT}, {"Stacks", 10, PARAM_COUNT}},
     "glutSolidCone", coneVertices},
    {TORUS, "Torus",
     {{"InnerR", 1, PARAM_FLOAT}, {"OuterR", 1, PARAM_FLOAT}, {"Slices", 10, PARAM_COUNT}, {"Stacks", 10, PARAM_COUNT}},
     "glutSolidTorus", torusVertices},
    {TEAPOT, "Teapot", {{"Size", 1, PARAM_FLOAT}, OFF, OFF, OFF}, "glutSolidTeapot", nullptr},
    {DODECAHEDRON, "Dodecahedron", {OFF, OFF, OFF, OFF}, "glutSolidDodecahedron", nullptr},
    {OCTAHEDRON, "Octahedron", {OFF, OFF, OFF, OFF}, "glutSolidOctahedron", nullptr},
    {TETRAHEDRON, "Tetrahedron", {OFF, OFF, OFF, OFF}, "glutSolidTetrahedron", nullptr},
    {ICOSAHEDRON, "Icosahedron", {OFF, OFF, OFF, OFF}, "glutSolidIcosahedron", nullptr},
};

const PrimitiveType* primitiveTypeOf(int code) {
    const int index = code - FIRST_PRIMITIVE_TYPE;
    if (index < 0 || index >= PRIMITIVE_TYPE_COUNT) return nullptr;
    return &PRIMITIVE_TYPES[index];
}

// freeglut 3.4 ends the process for negative slices and for meshes too big
// to allocate, and wraps its 16-bit indices above 65535 vertices. So a solid
// is drawn only when each count, truncated toward zero, lies in 0..65535 and
// its vertex count is at most 65535; otherwise nothing is drawn and the
// stored values stay as they are.
bool solidDrawable(const Primitive& p, int& first, int& second) {
    first = second = 0;
    const PrimitiveType* t = primitiveTypeOf(p.type);
    if (!t) return false;
    if (!t->vertices) return true;
    int* count = &first;
    for (int i = 0; i < 4; i++) {
        if (t->params[i].use != PARAM_COUNT) continue;
        if (!countOf(p.param(i), *count)) return false;
        count = &second;
    }
    return t->vertices(first, second) <= 65535;
}
