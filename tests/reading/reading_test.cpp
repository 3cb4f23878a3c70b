// Reading a matrix: the axes' lengths and angles, mirror and flat, and the
// rotation as axis, angle, quaternion and Euler angles, against matrices
// built here from their steps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "reading/reading.h"

namespace {

constexpr double PI = 3.14159265358979323846;

struct M3 {
    double e[3][3];  // [row][column]
};

// As a transformation, the product applies b first and then a. p{} starts with zeros, which the
// sums rely on.
M3 product(const M3& a, const M3& b) {
    M3 p{};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            for (int k = 0; k < 3; k++) p.e[r][c] += a.e[r][k] * b.e[k][c];
    return p;
}

// A turn by `degrees` about (x, y, z), by Rodrigues' formula.
M3 turn(double degrees, double x, double y, double z) {
    // The axis may have any length but zero, as it is divided by its length: (1, 2, 2) has length
    // 3 and becomes (1/3, 2/3, 2/3).
    const double n = std::sqrt(x * x + y * y + z * z);
    x /= n, y /= n, z /= n;
    const double t = degrees * PI / 180, c = std::cos(t), s = std::sin(t), v = 1 - c;
    return {{{c + x * x * v, x * y * v - z * s, x * z * v + y * s},
             {y * x * v + z * s, c + y * y * v, y * z * v - x * s},
             {z * x * v - y * s, z * y * v + x * s, c + z * z * v}}};
}

M3 scale(double x, double y, double z) { return {{{x, 0, 0}, {0, y, 0}, {0, 0, z}}}; }

// As GL holds it, with a translation that no reading may notice.
std::vector<float> gl(const M3& m) {
    // Row r, column c goes to element c * 4 + r, so row 0, column 2 lands in element 8. The
    // translation takes elements 12 to 14.
    std::vector<float> out(16, 0.0f);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) out[c * 4 + r] = static_cast<float>(m.e[r][c]);
    out[12] = 3, out[13] = -4, out[14] = 5, out[15] = 1;
    return out;
}

const double UNIT_AXES[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Rk(c) Rj(b) Ri(a) for the order's axes i, j, k: the first turn acts first.
M3 fromEuler(int order, const double angles[3]) {
    // Indexed by the order constants, so the rows must keep their sequence: XYZ, XZY, YXZ, YZX,
    // ZXY, ZYX. The last test checks the names in the same sequence.
    static const int AXES[EULER_ORDER_COUNT][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    M3 m = scale(1, 1, 1);
    for (int n = 0; n < 3; n++) {
        const double* a = UNIT_AXES[AXES[order][n]];
        // The new turn goes on the left, so it acts after those already in m.
        m = product(turn(angles[n], a[0], a[1], a[2]), m);
    }
    return m;
}

double largestDifference(const M3& a, const std::vector<float>& m) {
    double d = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) d = std::fmax(d, std::fabs(a.e[r][c] - m[c * 4 + r]));
    return d;
}

TEST(ReadMatrix, LengthsAnglesAndVolume) {
    const M3 tilt = turn(30, 1, 2, 2);
    const struct {
        const char* what;
        M3 m;
        // The lengths of the matrix's columns. In "rotate, then scale" the X row is doubled: the
        // first column of the tilt has length 1 and begins with 0.88091, so it grows to sqrt(1 + 3
        // * 0.88091^2) = 1.82428.
        double lengths[3];
        // A rotation can be read when the axes are square to each other and none is flat; a mirror
        // doesn't prevent it. "On a plane" is both flat and sheared: its third column (1, 1, 0)
        // has a length, but lies in the plane of the other two.
        bool sheared, mirrored, flat, rotation;
    } cases[] = {
        {"identity", scale(1, 1, 1), {1, 1, 1}, false, false, false, true},
        // Scaled after the turn, along the world's X: the solid's own axes
        // are no longer square, and none of them is twice as long.
        {"rotate, then scale", product(scale(2, 1, 1), tilt), {1.82428, 1.12980, 1.18133}, true, false, false, false},
        {"scale, then rotate", product(tilt, scale(2, 1, 1)), {2, 1, 1}, false, false, false, true},
        {"mirror x", scale(-1, 1, 1), {1, 1, 1}, false, true, false, true},
        {"mirror all", product(tilt, scale(-2, -1, -0.5)), {2, 1, 0.5}, false, true, false, true},
        {"flattened", product(tilt, scale(3, 0, 1)), {3, 0, 1}, false, false, true, false},
        {"on a plane", {{{1, 0, 1}, {0, 1, 1}, {0, 0, 0}}}, {1, 1, std::sqrt(2)}, true, false, true, false},
    };
    for (const auto& c : cases) {
        const MatrixReading r = readMatrix(gl(c.m).data(), EULER_XYZ);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(r.lengths[i], c.lengths[i], 1e-5) << c.what << ", axis " << i;
        EXPECT_EQ(r.sheared, c.sheared) << c.what;
        EXPECT_EQ(r.mirrored, c.mirrored) << c.what;
        EXPECT_EQ(r.flat, c.flat) << c.what;
        EXPECT_EQ(r.rotation, c.rotation) << c.what;
    }
}

TEST(ReadMatrix, AnglesBetweenTheAxes) {
    const MatrixReading sheared = readMatrix(gl(product(scale(2, 1, 1), turn(30, 1, 2, 2))).data(), EULER_XYZ);
    const double expected[3] = {112.90655, 104.34489, 63.55941};  // x'y', y'z', z'x'
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(sheared.hasAngle[i]);
        EXPECT_NEAR(sheared.angles[i], expected[i], 1e-4) << "pair " << i;
    }
    // The volume factor: 2 * 1 * 1 from the scale, which the turn leaves as it is.
    EXPECT_NEAR(sheared.determinant, 2, 1e-6);
    // An axis without length makes no angle with the others.
    const MatrixReading flat = readMatrix(gl(scale(1, 0, 1)).data(), EULER_XYZ);
    // Pairs 0 and 1 contain the y' axis, which has no length here. Pair 2, z'x', keeps its right
    // angle, and pairs without an angle don't count as sheared.
    EXPECT_FALSE(flat.hasAngle[0]);
    EXPECT_FALSE(flat.hasAngle[1]);
    EXPECT_TRUE(flat.hasAngle[2]);
    EXPECT_NEAR(flat.angles[2], 90, 1e-9);
    EXPECT_FALSE(flat.sheared);
    // Just square enough, and just not.
    const double in = 0.009 * PI / 180, out = 0.011 * PI / 180;
    // The second column (sin, cos, 0) has length 1 and leans towards X by the small angle, so the
    // pair is 89.991 degrees apart here and 89.989 in `beyond`. The limit lies between these
    // deviations of 0.009 and 0.011 degrees.
    const M3 nearly = {{{1, std::sin(in), 0}, {0, std::cos(in), 0}, {0, 0, 1}}};
    const M3 beyond = {{{1, std::sin(out), 0}, {0, std::cos(out), 0}, {0, 0, 1}}};
    EXPECT_FALSE(readMatrix(gl(nearly).data(), EULER_XYZ).sheared);
    EXPECT_TRUE(readMatrix(gl(beyond).data(), EULER_XYZ).sheared);
}

TEST(ReadMatrix, RotationAsAxisAngleAndQuaternion) {
    // Cosine and sine of 45 degrees, half of a quarter turn. The quaternions below hold the cosine
    // of half the angle first, then the axis times its sine, so 30 degrees gives PI / 12 and 40
    // degrees PI / 9.
    const double h = std::sqrt(0.5);
    const struct {
        const char* what;
        M3 m;
        bool hasAxis;
        // The angle is read as 0 to 180 degrees, and a turn outside that range is described about
        // the opposite axis: 270 about X is 90 about -X. At exactly 180 both ends describe the
        // same turn, and the case built about -Y is expected as +Y.
        double axis[3], angle, quaternion[4];
        // Index of the axis whose reversal accounts for the mirror, or -1 without one. The rest is
        // then a pure turn: scale(1, -1, 1) gives 1 and no turn at all.
        int flipped;
    } cases[] = {
        {"a quarter turn about Y", turn(90, 0, 1, 0), true, {0, 1, 0}, 90, {h, 0, h, 0}, -1},
        {"no turn", scale(1, 1, 1), false, {0, 0, 0}, 0, {1, 0, 0, 0}, -1},
        {"a turn back is a turn about the other end",
         turn(-30, 0, 1, 0),
         true,
         {0, -1, 0},
         30,
         {std::cos(PI / 12), 0, -std::sin(PI / 12), 0},
         -1},
        {"half a turn", turn(180, 0, -1, 0), true, {0, 1, 0}, 180, {0, 0, 1, 0}, -1},
        {"more than half a turn", turn(270, 1, 0, 0), true, {-1, 0, 0}, 90, {h, -h, 0, 0}, -1},
        {"scaled, then turned",
         product(turn(30, 1, 2, 2), scale(2, 1, 1)),
         true,
         {1 / 3., 2 / 3., 2 / 3.},
         30,
         {std::cos(PI / 12), std::sin(PI / 12) / 3, 2 * std::sin(PI / 12) / 3, 2 * std::sin(PI / 12) / 3},
         -1},
        {"a mirror is no turn", scale(1, -1, 1), false, {0, 0, 0}, 0, {1, 0, 0, 0}, 1},
        {"turned mirror",
         product(turn(40, 0, 0, 1), scale(1, 1, -3)),
         true,
         {0, 0, 1},
         40,
         {std::cos(PI / 9), 0, 0, std::sin(PI / 9)},
         2},
    };
    for (const auto& c : cases) {
        const MatrixReading r = readMatrix(gl(c.m).data(), EULER_XYZ);
        ASSERT_TRUE(r.rotation) << c.what;
        EXPECT_EQ(r.hasAxis, c.hasAxis) << c.what;
        for (int i = 0; i < 3; i++) EXPECT_NEAR(r.axis[i], c.axis[i], 1e-6) << c.what << ", axis " << i;
        EXPECT_NEAR(r.angle, c.angle, 1e-4) << c.what;
        for (int i = 0; i < 4; i++) EXPECT_NEAR(r.quaternion[i], c.quaternion[i], 1e-6) << c.what << ", q" << i;
        EXPECT_EQ(r.flipped, c.flipped) << c.what;
    }
}

// Rotations of every kind: random ones, ones built of quarter turns (where
// the middle angle of some orders is exactly 90), and ones at the edge of
// the gimbal lock.
std::vector<M3> rotations() {
    std::vector<M3> out;
    // A fixed seed, so that repeated runs of the program test the same matrices.
    std::mt19937 random(35);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int n = 0; n < 20; n++) out.push_back(turn(180 * unit(random), unit(random), unit(random), unit(random)));
    for (int n = 0; n < 20; n++) {
        M3 m = scale(1, 1, 1);
        for (int k = 0; k < 3; k++) {
            // Up to three turns of 0, 90, 180 or 270 degrees about random axes, each applied after
            // the one before.
            const double* a = UNIT_AXES[random() % 3];
            m = product(turn(90.0 * (random() % 4), a[0], a[1], a[2]), m);
        }
        out.push_back(m);
    }
    for (double middle : {89.4, 89.6, 90.0, -89.6, -89.4, -90.0}) {
        const double angles[3] = {25, middle, -70};
        // Built in XYZ order, where the middle angle is the one near 90. The test reads these
        // matrices in the other orders as well.
        out.push_back(fromEuler(EULER_XYZ, angles));
    }
    return out;
}

TEST(EulerAngles, RebuildTheMatrixInEveryOrder) {
    for (const M3& m : rotations()) {
        const std::vector<float> g = gl(m);
        for (int order = 0; order < EULER_ORDER_COUNT; order++) {
            const MatrixReading r = readMatrix(g.data(), order);
            ASSERT_TRUE(r.rotation);
            EXPECT_EQ(r.eulerOrder, order);
            // The matrix is compared and not the angles, since different angles can describe the
            // same rotation, above all in gimbal lock, where the first and last turn about the
            // same line.
            EXPECT_LT(largestDifference(fromEuler(order, r.euler), g), 1e-5) << eulerOrderName(order);
            for (double a : r.euler) EXPECT_LE(std::fabs(a), 180) << eulerOrderName(order);
            // The middle angle stays within a quarter turn, while the outer two may reach 180
            // degrees either way. A wider middle range would allow two sets of angles for an
            // ordinary rotation.
            EXPECT_LE(std::fabs(r.euler[1]), 90) << eulerOrderName(order);
        }
    }
}

TEST(EulerAngles, GimbalLockWhereTheMiddleTurnIsAQuarter) {
    const struct {
        double middle;
        bool lock;
    } cases[] = {{89.4, false}, {89.6, true}, {90, true}, {-89.6, true}, {-89.4, false}, {0, false}, {45, false}};
    for (const auto& c : cases) {
        for (int order = 0; order < EULER_ORDER_COUNT; order++) {
            const double angles[3] = {25, c.middle, -70};
            const MatrixReading r = readMatrix(gl(fromEuler(order, angles)).data(), order);
            EXPECT_EQ(r.gimbalLock, c.lock) << eulerOrderName(order) << " middle " << c.middle;
            // Just the middle angle is compared with the one put in. In a lock the reading is free
            // to move the first angle into the last, so 25 and -70 need not come back.
            EXPECT_NEAR(r.euler[1], c.middle, 1e-3) << eulerOrderName(order);
        }
    }
    // At the lock itself the first angle is 0 and the last one holds the rest.
    const MatrixReading quarter = readMatrix(gl(turn(90, 0, 1, 0)).data(), EULER_XYZ);
    EXPECT_TRUE(quarter.gimbalLock);
    // The turn is 90 about Y alone, so nothing is left for the last angle either, and all three
    // have known values.
    EXPECT_NEAR(quarter.euler[0], 0, 1e-9);
    EXPECT_NEAR(quarter.euler[1], 90, 1e-4);
    EXPECT_NEAR(quarter.euler[2], 0, 1e-4);
}

TEST(EulerAngles, TheFirstTurnActsFirst) {
    // X by 30, then Y by 40, then Z by 50, as three steps do.
    const M3 m = product(turn(50, 0, 0, 1), product(turn(40, 0, 1, 0), turn(30, 1, 0, 0)));
    const MatrixReading r = readMatrix(gl(m).data(), EULER_XYZ);
    EXPECT_NEAR(r.euler[0], 30, 1e-4);
    EXPECT_NEAR(r.euler[1], 40, 1e-4);
    EXPECT_NEAR(r.euler[2], 50, 1e-4);
    std::string names;
    for (int order = 0; order < EULER_ORDER_COUNT; order++) names += std::string(eulerOrderName(order)) + " ";
    EXPECT_EQ(names, "XYZ XZY YXZ YZX ZXY ZYX ");
}

}  // namespace
