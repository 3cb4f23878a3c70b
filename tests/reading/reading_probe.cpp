// Prints the reading of each matrix on standard input, in each Euler order,
// with the numbers as the cells write them, for a check that computes the
// same from the matrix on its own. A line holds the 16 elements of a
// matrix in GL's (column-major) order.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "panels/panels.h"
#include "reading/reading.h"

namespace {

std::string numbers(const double* v, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += " " + formatMatrixValue(static_cast<float>(v[i]));
    return s;
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        float m[16];
        for (float& e : m) in >> e;
        if (!in) return 2;
        for (int order = 0; order < EULER_ORDER_COUNT; order++) {
            const MatrixReading r = readMatrix(m, order);
            std::cout << "order " << eulerOrderName(order) << "\n";
            std::cout << "lengths" << numbers(r.lengths, 3) << "\n";
            std::cout << "angles";
            for (int i = 0; i < 3; i++) std::cout << (r.hasAngle[i] ? numbers(&r.angles[i], 1) : " -");
            std::cout << "\nsheared " << r.sheared << "\nmirrored " << r.mirrored << "\nflat " << r.flat;
            std::cout << "\ndeterminant" << numbers(&r.determinant, 1) << "\nrotation " << r.rotation << "\n";
            if (!r.rotation) continue;
            std::cout << "axis" << (r.hasAxis ? numbers(r.axis, 3) : " none") << "\n";
            std::cout << "angle" << numbers(&r.angle, 1) << "\nquaternion" << numbers(r.quaternion, 4) << "\n";
            std::cout << "euler" << numbers(r.euler, 3) << "\ngimbal_lock " << r.gimbalLock << "\n";
        }
        std::cout << "end\n";
    }
    return 0;
}
