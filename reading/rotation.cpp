// The turn of a rotation matrix as a unit quaternion, and from it as an
// axis and an angle.
#include <cmath>

#include "reading/reading.h"

namespace {
constexpr double PI = 3.14159265358979323846;
// Below this the quaternion's vector part is float noise, not a turn.
constexpr double NO_TURN = 1e-6;
}  // namespace

void readRotation(const double r[3][3], MatrixReading& reading) {
    // From the largest of w, x, y, z: the square root of a sum near zero
    // would lose the digits of a turn near 180 degrees.
    double q[4];  // w, x, y, z
    const double trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        const double s = 2 * std::sqrt(trace + 1);
        q[0] = s / 4, q[1] = (r[2][1] - r[1][2]) / s, q[2] = (r[0][2] - r[2][0]) / s, q[3] = (r[1][0] - r[0][1]) / s;
    } else if (r[0][0] >= r[1][1] && r[0][0] >= r[2][2]) {
        const double s = 2 * std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]);
        q[0] = (r[2][1] - r[1][2]) / s, q[1] = s / 4, q[2] = (r[0][1] + r[1][0]) / s, q[3] = (r[0][2] + r[2][0]) / s;
    } else if (r[1][1] >= r[2][2]) {
        const double s = 2 * std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]);
        q[0] = (r[0][2] - r[2][0]) / s, q[1] = (r[0][1] + r[1][0]) / s, q[2] = s / 4, q[3] = (r[1][2] + r[2][1]) / s;
    } else {
        const double s = 2 * std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]);
        q[0] = (r[1][0] - r[0][1]) / s, q[1] = (r[0][2] + r[2][0]) / s, q[2] = (r[1][2] + r[2][1]) / s, q[3] = s / 4;
    }
    const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (double& e : q) e /= norm;
    // q and -q are the same turn: the one of at most 180 degrees, and at
    // 180 the one whose largest axis component is positive.
    if (q[0] < 0)
        for (double& e : q) e = -e;
    int largest = 1;
    for (int i = 2; i < 4; i++)
        if (std::fabs(q[i]) > std::fabs(q[largest])) largest = i;
    if (q[0] < NO_TURN && q[largest] < 0) {
        for (double& e : q) e = -e;
        q[0] = 0;
    }
    for (int i = 0; i < 4; i++) reading.quaternion[i] = q[i];
    const double sine = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    reading.angle = 2 * std::atan2(sine, q[0]) * 180 / PI;
    reading.hasAxis = sine > NO_TURN;
    for (int i = 0; i < 3; i++) reading.axis[i] = reading.hasAxis ? q[i + 1] / sine : 0;
    if (!reading.hasAxis) reading.angle = 0;
}
