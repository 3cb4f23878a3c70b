// The rows of the catalogue, each with its GLUT call, as a demo's table of
// shapes holds its calls.
#include "solids/solids.h"

#include <GL/glut.h>

namespace {

// Vertex counts of freeglut 3.4's meshes, measured against its warnings.
long long sphereVertices(long long slices, long long stacks) { return slices * (stacks - 1) + 2; }
long long coneVertices(long long slices, long long stacks) { return slices * (stacks + 2) + 1; }
long long torusVertices(long long sides, long long rings) { return sides * rings; }

constexpr SolidField OFF = {nullptr, 0, PARAM_UNUSED};

const Solid ROWS[] = {
    {SPHERE,
     "Sphere",
     {{"Radius", 1, PARAM_FLOAT}, {"Slices", 10, PARAM_COUNT}, {"Stacks", 10, PARAM_COUNT}, OFF},
     "glutSolidSphere",
     sphereVertices,
     [](const Primitive& p, int slices, int stacks) { glutSolidSphere(p.param1, slices, stacks); }},
    {CUBE,
     "Cube",
     {{"Size", 1, PARAM_FLOAT}, OFF, OFF, OFF},
     "glutSolidCube",
     nullptr,
     [](const Primitive& p, int, int) { glutSolidCube(p.param1); }},
    {CONE,
     "Cone",
     {{"Base", 1, PARAM_FLOAT}, {"Height", 1, PARAM_FLOAT}, {"Slices", 10, PARAM_COUNT}, {"Stacks", 10, PARAM_COUNT}},
     "glutSolidCone",
     coneVertices,
     [](const Primitive& p, int slices, int stacks) { glutSolidCone(p.param1, p.param2, slices, stacks); }},
    {TORUS,
     "Torus",
     {{"InnerR", 1, PARAM_FLOAT}, {"OuterR", 1, PARAM_FLOAT}, {"Slices", 10, PARAM_COUNT}, {"Stacks", 10, PARAM_COUNT}},
     "glutSolidTorus",
     torusVertices,
     [](const Primitive& p, int sides, int rings) { glutSolidTorus(p.param1, p.param2, sides, rings); }},
    {TEAPOT,
     "Teapot",
     {{"Size", 1, PARAM_FLOAT}, OFF, OFF, OFF},
     "glutSolidTeapot",
     nullptr,
     [](const Primitive& p, int, int) { glutSolidTeapot(p.param1); }},
    {DODECAHEDRON,
     "Dodecahedron",
     {OFF, OFF, OFF, OFF},
     "glutSolidDodecahedron",
     nullptr,
     [](const Primitive&, int, int) { glutSolidDodecahedron(); }},
    {OCTAHEDRON,
     "Octahedron",
     {OFF, OFF, OFF, OFF},
     "glutSolidOctahedron",
     nullptr,
     [](const Primitive&, int, int) { glutSolidOctahedron(); }},
    {TETRAHEDRON,
     "Tetrahedron",
     {OFF, OFF, OFF, OFF},
     "glutSolidTetrahedron",
     nullptr,
     [](const Primitive&, int, int) { glutSolidTetrahedron(); }},
    {ICOSAHEDRON,
     "Icosahedron",
     {OFF, OFF, OFF, OFF},
     "glutSolidIcosahedron",
     nullptr,
     [](const Primitive&, int, int) { glutSolidIcosahedron(); }},
};

// Truncates a count toward zero; false when it falls outside 0..65535
// (also for NaN, which has no integer value).
bool countOf(float v, int& n) {
    if (!(v > -1.0f && v < 65536.0f)) return false;
    n = static_cast<int>(v);
    return true;
}

}  // namespace

const SolidCatalogue SOLIDS;

const Solid* SolidCatalogue::begin() const { return ROWS; }
const Solid* SolidCatalogue::end() const { return ROWS + sizeof ROWS / sizeof ROWS[0]; }

const Solid* solidOf(int code) {
    for (const Solid& s : SOLIDS)
        if (s.code == code) return &s;
    return nullptr;
}

// freeglut 3.4 ends the process for negative slices and for meshes too big
// to allocate, and wraps its 16-bit indices above 65535 vertices. So a solid
// is drawn only when each count, truncated toward zero, lies in 0..65535 and
// its vertex count is at most 65535; otherwise nothing is drawn and the
// stored values stay as they are.
bool solidDrawable(const Primitive& p, int& first, int& second) {
    first = second = 0;
    const Solid* s = solidOf(p.type);
    if (!s) return false;
    if (!s->vertices) return true;
    int* count = &first;
    for (int i = 0; i < 4; i++) {
        if (s->fields[i].use != PARAM_COUNT) continue;
        if (!countOf(p.param(i), *count)) return false;
        count = &second;
    }
    return s->vertices(first, second) <= 65535;
}
