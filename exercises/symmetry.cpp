// The turns that leave a solid's picture as freeglut draws it: its mesh
// goes onto itself, vertex for vertex, so it covers the same pixels. Each
// face of a platonic solid or a cube lands on another, whose flat shade
// may come from another corner: a few levels of 255, no more.
#include <cmath>
#include <map>

#include "exercises/exercises.h"
#include "solids/solids.h"

namespace {

using Vector = std::array<double, 3>;

Vector cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vector unit(const Vector& a) {
    const double length = std::sqrt(dot(a, a));
    return {a[0] / length, a[1] / length, a[2] / length};
}
Vector times(const Rotation& r, const Vector& v) {
    return {r[0] * v[0] + r[1] * v[1] + r[2] * v[2], r[3] * v[0] + r[4] * v[1] + r[5] * v[2],
            r[6] * v[0] + r[7] * v[1] + r[8] * v[2]};
}

// The right-handed frame of a and b, as the rows of a rotation.
Rotation frame(const Vector& a, const Vector& b) {
    const Vector x = unit(a), z = unit(cross(a, b)), y = cross(z, x);
    return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
}

// Every turn that maps the vertices onto themselves: the one that takes
// the first vertex and a neighbour to each pair at the same angle, where
// it maps the rest onto vertices too.
std::vector<Rotation> turnsOfVertices(const std::vector<Vector>& v) {
    const double size = dot(v[0], v[0]);
    auto isVertex = [&](const Vector& p) {
        for (const Vector& q : v)
            if (std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2]) < 1e-6 * size) return true;
        return false;
    };
    std::size_t near = 1;
    for (std::size_t i = 2; i < v.size(); ++i)
        if (dot(v[0], v[i]) > dot(v[0], v[near])) near = i;
    const double angle = dot(v[0], v[near]);
    const Rotation from = frame(v[0], v[near]);
    std::vector<Rotation> turns = {IDENTITY_TURN};
    for (const Vector& a : v)
        for (const Vector& b : v) {
            if (std::fabs(dot(a, b) - angle) > 1e-6 * size || (&a == &v[0] && &b == &v[near])) continue;
            // to^T * from takes v[0] to a and v[near] to b.
            const Rotation to = frame(a, b);
            Rotation r;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    r[i * 3 + j] = to[i] * from[j] + to[3 + i] * from[3 + j] + to[6 + i] * from[6 + j];
            bool onto = true;
            for (const Vector& p : v) onto = onto && isVertex(times(r, p));
            if (onto) turns.push_back(r);
        }
    return turns;
}

// The turns by 360 / n about Z. A sphere or torus upside down covers the
// same pixels, but flat shading then lights each facet from another corner,
// which shows: its half turns are no symmetry of the picture.
std::vector<Rotation> turnsAboutZ(int n) {
    std::vector<Rotation> turns;
    for (int k = 0; k < n; k++) {
        const double a = 2 * M_PI * k / n, c = std::cos(a), s = std::sin(a);
        turns.push_back({c, -s, 0, s, c, 0, 0, 0, 1});
    }
    return turns;
}

// The vertices of freeglut's platonic solids, at their own scale.
const double PHI = (1 + std::sqrt(5.0)) / 2;

std::vector<Vector> tetrahedron() {
    const double a = std::sqrt(8.0) / 3, b = std::sqrt(2.0) / 3, c = std::sqrt(6.0) / 3;
    return {{1, 0, 0}, {-1.0 / 3, a, 0}, {-1.0 / 3, -b, c}, {-1.0 / 3, -b, -c}};
}

std::vector<Vector> octahedron() { return {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}; }

std::vector<Vector> cube() {
    std::vector<Vector> v;
    for (int i = 0; i < 8; i++) v.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
    return v;
}

// (0, +-phi, +-1/phi) and its cyclic moves, and the corners of a cube.
std::vector<Vector> dodecahedron() {
    std::vector<Vector> v = cube();
    for (int i = 0; i < 4; i++) {
        const double a = i & 1 ? PHI : -PHI, b = i & 2 ? 1 / PHI : -1 / PHI;
        v.push_back({0, a, b});
        v.push_back({b, 0, a});
        v.push_back({a, b, 0});
    }
    return v;
}

// A vertex on each side of X, and two rings of five between them.
std::vector<Vector> icosahedron() {
    std::vector<Vector> v = {{1, 0, 0}, {-1, 0, 0}};
    const double x = 1 / std::sqrt(5.0), r = 2 / std::sqrt(5.0);
    for (int k = 0; k < 5; k++) {
        const double a = 2 * M_PI * k / 5, b = a + M_PI / 5;
        v.push_back({x, r * std::cos(a), r * std::sin(a)});
        v.push_back({-x, r * std::cos(b), r * std::sin(b)});
    }
    return v;
}

std::vector<Rotation> turnsOf(int type, int first, int second) {
    switch (type) {
    // Their slices go round Z.
    case SPHERE:
    case CONE: return turnsAboutZ(first);
    // Its rings go round Z, its sides round the tube.
    case TORUS: return turnsAboutZ(second);
    case CUBE: return turnsOfVertices(cube());
    case DODECAHEDRON: return turnsOfVertices(dodecahedron());
    case OCTAHEDRON: return turnsOfVertices(octahedron());
    case TETRAHEDRON: return turnsOfVertices(tetrahedron());
    case ICOSAHEDRON: return turnsOfVertices(icosahedron());
    default: return {IDENTITY_TURN};  // the teapot: its spout and handle differ
    }
}

}  // namespace

std::vector<Rotation> symmetriesOf(const Primitive& solid) {
    int first = 0, second = 0;
    if (!solidDrawable(solid, first, second)) return {IDENTITY_TURN};
    // Asked at every refresh of the status: each solid's are found once.
    static std::map<std::array<int, 3>, std::vector<Rotation>> found;
    const std::array<int, 3> key = {solid.type, first, second};
    auto known = found.find(key);
    if (known == found.end()) known = found.emplace(key, turnsOf(solid.type, first, second)).first;
    return known->second;
}
