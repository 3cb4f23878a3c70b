// A rotation's axis as a text with few decimals can write it.
#include <cmath>

#include "persistence/persistence.h"

namespace {

struct Direction {
    bool turns;  // false: GL leaves the matrix as it was
    double x, y, z;
};

// What Mesa's glRotatef turns about: an axis along X, Y or Z as it is,
// however short; no turn for any other axis up to 1e-4 long (its length
// taken in float, as Mesa does).
Direction turnedAbout(double x, double y, double z) {
    const int zeros = (x == 0) + (y == 0) + (z == 0);
    if (zeros == 3) return {false, 0, 0, 0};
    if (zeros == 2) return {true, double((x > 0) - (x < 0)), double((y > 0) - (y < 0)), double((z > 0) - (z < 0))};
    const auto fx = float(x), fy = float(y), fz = float(z);
    if (std::sqrt(fx * fx + fy * fy + fz * fz) <= 1.0e-4f) return {false, 0, 0, 0};
    return {true, x, y, z};
}

}  // namespace

Axis writtenAxis(float x, float y, float z, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // The axis the text gives back: each component rounded to the decimals,
    // as printf rounds it (exact: a float times 10^3 fits a double).
    const double wx = std::nearbyint(x * scale), wy = std::nearbyint(y * scale), wz = std::nearbyint(z * scale);
    if (wx == x * scale && wy == y * scale && wz == z * scale) return {x, y, z};
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return {x, y, z};
    const Direction truth = turnedAbout(x, y, z), written = turnedAbout(wx / scale, wy / scale, wz / scale);
    if (!truth.turns) return {x, y, z};  // nor does the written axis: its components round to 0
    if (written.turns) {
        // Kept where the two point within 10^-decimals radians of each other.
        const double cx = truth.y * written.z - truth.z * written.y;
        const double cy = truth.z * written.x - truth.x * written.z;
        const double cz = truth.x * written.y - truth.y * written.x;
        const double dot = truth.x * written.x + truth.y * written.y + truth.z * written.z;
        const double lengths = std::sqrt(truth.x * truth.x + truth.y * truth.y + truth.z * truth.z) *
                               std::sqrt(written.x * written.x + written.y * written.y + written.z * written.z);
        if (dot > 0 && std::sqrt(cx * cx + cy * cy + cz * cz) <= lengths / scale) return {x, y, z};
    }
    // GL turns alike about every positive multiple of an axis: the largest
    // component written as 1 leaves the others room for their decimals.
    const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    return {float(x / largest), float(y / largest), float(z / largest)};
}
