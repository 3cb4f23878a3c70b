// Euler angles of a rotation matrix in each of the six orders of three
// different axes.
#include <cmath>

#include "reading/reading.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Where the cosine of the middle angle is this small, the first and last
// turns are about one axis: only their sum or difference counts.
// A float matrix's residues are about 1e-7.
constexpr double AT_THE_LOCK = 1e-6;

struct Order {
    const char* name;
    int axes[3];
};
const Order ORDERS[EULER_ORDER_COUNT] = {
    {"XYZ", {0, 1, 2}}, {"XZY", {0, 2, 1}}, {"YXZ", {1, 0, 2}},
    {"YZX", {1, 2, 0}}, {"ZXY", {2, 0, 1}}, {"ZYX", {2, 1, 0}},
};

bool valid(int order) { return order >= 0 && order < EULER_ORDER_COUNT; }

}  // namespace

const char* eulerOrderName(int order) { return valid(order) ? ORDERS[order].name : ""; }

void eulerAxes(int order, int axes[3]) {
    for (int n = 0; n < 3; n++) axes[n] = ORDERS[valid(order) ? order : EULER_XYZ].axes[n];
}

void eulerAngles(const double r[3][3], int order, double angles[3], bool& gimbalLock) {
    int axes[3];
    eulerAxes(order, axes);
    const int i = axes[0], j = axes[1], k = axes[2];
    // r = Rk(c) Rj(b) Ri(a). For the cyclic orders (XYZ, YZX, ZXY) as
    // below; the others are their mirror images, every angle negated.
    const bool odd = (j - i + 3) % 3 != 1;
    const double cosB = std::hypot(r[i][i], r[j][i]);
    const double a = cosB < AT_THE_LOCK ? 0 : std::atan2(r[k][j], r[k][k]);
    const double b = std::atan2(-r[k][i], cosB);
    // The last angle from what the first leaves, not from the elements that
    // vanish at the lock: exact there too.
    const double sa = std::sin(a), ca = std::cos(a);
    const double c = std::atan2(sa * r[i][k] - ca * r[i][j], ca * r[j][j] - sa * r[j][k]);
    const double out[3] = {a, b, c};
    for (int n = 0; n < 3; n++) angles[n] = (odd ? -out[n] : out[n]) * 180 / PI;
    gimbalLock = std::fabs(90 - std::fabs(angles[1])) <= GIMBAL_LOCK_DEGREES;
}
