// Composed matrices without GL, and the match of a primitive with an
// exercise's target.
#include <algorithm>
#include <cmath>

#include "exercises/exercises.h"
#include "solids/solids.h"

namespace {

// Column-major, as GL holds its matrices: element (row r, column c) at c * 4 + r.
struct Matrix {
    double e[16];
    Matrix() { std::copy(IDENTITY_MATRIX, IDENTITY_MATRIX + 16, e); }
    double& at(int r, int c) { return e[c * 4 + r]; }
    double at(int r, int c) const { return e[c * 4 + r]; }
};

// this = this * b, as glMultMatrix does.
void multiply(Matrix& a, const Matrix& b) {
    Matrix out;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            double sum = 0;
            for (int k = 0; k < 4; k++) sum += a.at(r, k) * b.at(k, c);
            out.at(r, c) = sum;
        }
    a = out;
}

Matrix rotation(double angle, double x, double y, double z) {
    Matrix m;
    const double radians = angle * PI / 180;
    const double s = std::sin(radians), c = std::cos(radians);
    // Mesa takes an axis along X, Y or Z as it is, however short, and does
    // nothing for any other axis shorter than 1e-4.
    const int zeros = (x == 0) + (y == 0) + (z == 0);
    if (zeros == 3) return m;
    if (zeros == 2) {
        x = x > 0 ? 1 : x < 0 ? -1 : 0;
        y = y > 0 ? 1 : y < 0 ? -1 : 0;
        z = z > 0 ? 1 : z < 0 ? -1 : 0;
    } else {
        const double length = std::sqrt(x * x + y * y + z * z);
        if (length <= 1.0e-4) return m;
        x /= length;
        y /= length;
        z /= length;
    }
    const double t = 1 - c;
    m.at(0, 0) = x * x * t + c;
    m.at(0, 1) = x * y * t - z * s;
    m.at(0, 2) = x * z * t + y * s;
    m.at(1, 0) = y * x * t + z * s;
    m.at(1, 1) = y * y * t + c;
    m.at(1, 2) = y * z * t - x * s;
    m.at(2, 0) = z * x * t - y * s;
    m.at(2, 1) = z * y * t + x * s;
    m.at(2, 2) = z * z * t + c;
    return m;
}

Matrix stepMatrix(const Transformation& t) {
    Matrix m;
    switch (t.type) {
    case TRANSLATE:
        m.at(0, 3) = t.x;
        m.at(1, 3) = t.y;
        m.at(2, 3) = t.z;
        break;
    case ROTATE: m = rotation(t.angle, t.x, t.y, t.z); break;
    case SCALE:
        m.at(0, 0) = t.x;
        m.at(1, 1) = t.y;
        m.at(2, 2) = t.z;
        break;
    default: break;  // carried, but has no effect
    }
    return m;
}

}  // namespace

void composedMatrix(const Primitive& p, float m[16]) {
    Matrix composed;
    for (const Transformation& t : p.transformations) multiply(composed, stepMatrix(t));
    for (int i = 0; i < 16; i++) m[i] = static_cast<float>(composed.e[i]);
}

bool isExerciseSolid(const Primitive& p, const Exercise& e) {
    const Solid* solid = solidOf(e.solid.type);
    if (!solid || p.type != e.solid.type) return false;
    for (int i = 0; i < 4; i++)
        if (solid->fields[i].use != PARAM_UNUSED && p.param(i) != e.solid.param(i)) return false;
    return true;
}

bool nearExerciseTarget(const Exercise& e, const float target[16], const float m[16]) {
    // Written so that a NaN (an overflow of huge steps) never matches.
    auto near = [](double a, double b) { return std::fabs(a - b) <= MATCH_TOLERANCE; };
    for (int r = 0; r < 4; r++)
        if (!near(m[12 + r], target[12 + r])) return false;
    for (const Rotation& s : symmetriesOf(e.solid)) {
        // The target's matrix times the turn, the turn acting first: the
        // solid turned onto itself, then moved as the target is.
        bool all = true;
        for (int c = 0; c < 3 && all; c++)
            for (int r = 0; r < 4 && all; r++) {
                double sum = 0;
                for (int k = 0; k < 3; k++) sum += target[k * 4 + r] * s[k * 3 + c];
                all = near(m[c * 4 + r], sum);
            }
        if (all) return true;
    }
    return false;
}

bool matchesExercise(const Primitive& p, const Exercise& e, const float target[16]) {
    if (!isExerciseSolid(p, e)) return false;
    float m[16];
    composedMatrix(p, m);
    return nearExerciseTarget(e, target, m);
}
