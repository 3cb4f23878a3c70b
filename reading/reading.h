// Reading a matrix: where the solid's own axes x', y', z' go (the first
// three columns), how long and how square they are, whether the matrix
// mirrors or flattens the solid, and the rotation inside it as axis and
// angle, quaternion and Euler angles. Plain arithmetic, no GL.
#pragma once

// The orders of the three turns of Euler angles: XYZ turns about X first,
// then about Y, then about Z, each about the world's axes, as three Rotate
// steps done in that order would.
enum EulerOrder {
    EULER_XYZ = 0,
    EULER_XZY = 1,
    EULER_YXZ = 2,
    EULER_YZX = 3,
    EULER_ZXY = 4,
    EULER_ZYX = 5,
};
constexpr int EULER_ORDER_COUNT = 6;
// "XYZ" and so on.
const char* eulerOrderName(int order);
// The world axes (0 X, 1 Y, 2 Z) that the order turns about, first to last.
void eulerAxes(int order, int axes[3]);

// Two axes that meet at 90 degrees within this are square.
constexpr double SQUARE_DEGREES = 0.01;
// A middle Euler angle within this of 90 degrees either way is a gimbal lock.
constexpr double GIMBAL_LOCK_DEGREES = 0.5;
// An axis no longer than this has no length: it is not turned, only lost.
constexpr double NO_LENGTH = 1e-6;

struct MatrixReading {
    double lengths[3] = {};  // of x', y', z'
    // Between x' and y', y' and z', z' and x', in degrees; each only where
    // both axes have a length.
    bool hasAngle[3] = {};
    double angles[3] = {};
    bool sheared = false;  // an angle is not 90 degrees
    double determinant = 0;
    bool mirrored = false;  // the determinant is negative
    bool flat = false;      // it is 0: the solid has no volume left
    // The rotation part: the turn that leaves the axes as square and as long
    // as they are, and for a mirror, the one left once `flipped` (0 x', 1 y',
    // 2 z') is turned back, the axis that leaves the smallest turn. None
    // while the axes are sheared or one has no length.
    bool rotation = false;
    int flipped = -1;  // -1 while not mirrored
    // The turn: `angle` degrees (0 to 180) about the unit `axis`, none for
    // no turn at all; as a unit quaternion (w, x, y, z) with w >= 0.
    bool hasAxis = false;
    double axis[3] = {};
    double angle = 0;
    double quaternion[4] = {1, 0, 0, 0};
    // In `eulerOrder`, the angle of the first turn first; a gimbal lock
    // while the middle one is within GIMBAL_LOCK_DEGREES of 90 degrees either
    // way. At the lock itself only the sum or difference of the first and
    // last angles counts: the first is 0 then.
    int eulerOrder = EULER_XYZ;
    double euler[3] = {};
    bool gimbalLock = false;
};

// The reading of a 4x4 matrix in GL's layout (column-major, the element of
// row r and column c at m[c * 4 + r]).
MatrixReading readMatrix(const float m[16], int eulerOrder);

// The parts of it, for a 3x3 matrix r[row][column].
// The turn of a rotation matrix as axis, angle and quaternion.
void readRotation(const double r[3][3], MatrixReading& reading);
// The Euler angles of a rotation matrix in that order, in degrees.
void eulerAngles(const double r[3][3], int order, double angles[3], bool& gimbalLock);
