// The solid's own axes as a matrix moves them: their lengths, the angles
// between them, the volume they span, and the rotation part they leave.
#include <cmath>

#include "reading/reading.h"

namespace {

constexpr double PI = 3.14159265358979323846;

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The axes' unit vectors, column f turned back (none for -1), as the
// columns of r.
void unitAxes(const double axes[3][3], const double lengths[3], int f, double r[3][3]) {
    for (int c = 0; c < 3; c++) {
        const double k = (c == f ? -1 : 1) / lengths[c];
        for (int row = 0; row < 3; row++) r[row][c] = k * axes[c][row];
    }
}

}  // namespace

MatrixReading readMatrix(const float m[16], int eulerOrder) {
    MatrixReading reading;
    // axes[i] is the image of the i-th unit vector: the matrix's column i.
    double axes[3][3];
    for (int c = 0; c < 3; c++)
        for (int row = 0; row < 3; row++) axes[c][row] = m[c * 4 + row];
    bool lengthLost = false;
    for (int i = 0; i < 3; i++) {
        reading.lengths[i] = std::sqrt(dot(axes[i], axes[i]));
        if (reading.lengths[i] <= NO_LENGTH) lengthLost = true;
    }
    for (int pair = 0; pair < 3; pair++) {
        const int a = pair, b = (pair + 1) % 3;
        if (reading.lengths[a] <= NO_LENGTH || reading.lengths[b] <= NO_LENGTH) continue;
        const double cosine = dot(axes[a], axes[b]) / (reading.lengths[a] * reading.lengths[b]);
        reading.hasAngle[pair] = true;
        reading.angles[pair] = std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * 180 / PI;
        if (std::fabs(reading.angles[pair] - 90) > SQUARE_DEGREES) reading.sheared = true;
    }
    const double* x = axes[0];
    const double* y = axes[1];
    const double* z = axes[2];
    reading.determinant =
        x[0] * (y[1] * z[2] - y[2] * z[1]) - y[0] * (x[1] * z[2] - x[2] * z[1]) + z[0] * (x[1] * y[2] - x[2] * y[1]);
    // Against the volume the axes would span square: float residues of a
    // product of many steps are not a flat solid.
    const double volume = reading.lengths[0] * reading.lengths[1] * reading.lengths[2];
    reading.flat = lengthLost || std::fabs(reading.determinant) <= NO_LENGTH * volume;
    reading.mirrored = !reading.flat && reading.determinant < 0;

    reading.eulerOrder = eulerOrder;
    if (reading.sheared || lengthLost) return reading;
    reading.rotation = true;
    double r[3][3];
    if (!reading.mirrored) {
        unitAxes(axes, reading.lengths, -1, r);
        readRotation(r, reading);
    } else {
        // Any one axis turned back leaves a rotation; the smallest turn is
        // the one a student would name (Scale (1, -1, 1): no turn at all).
        for (int f = 0; f < 3; f++) {
            MatrixReading candidate = reading;
            double turned[3][3];
            unitAxes(axes, reading.lengths, f, turned);
            readRotation(turned, candidate);
            if (reading.flipped < 0 || candidate.angle < reading.angle - 1e-9) {
                candidate.flipped = f;
                reading = candidate;
                for (int row = 0; row < 3; row++)
                    for (int c = 0; c < 3; c++) r[row][c] = turned[row][c];
            }
        }
    }
    eulerAngles(r, eulerOrder, reading.euler, reading.gimbalLock);
    return reading;
}
