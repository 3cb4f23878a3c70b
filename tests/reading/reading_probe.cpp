// Prints the readout of each matrix on standard input, in each Euler order,
// as the transformations panel shows it, for a check that computes the
// same from the matrix on its own. A line holds the 16 elements of a
// matrix in GL's (column-major) order.
#include <iostream>
#include <sstream>
#include <string>

#include "panels/internal.h"
#include "reading/reading.h"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        float m[16];
        for (float& e : m) in >> e;
        if (!in) return 2;
        for (int order = 0; order < EULER_ORDER_COUNT; order++) {
            const ReadoutText text = readoutText(readMatrix(m, order));
            std::cout << "order " << eulerOrderName(order) << "\n--axes\n"
                      << text.axes << "\n--rotation\n"
                      << text.rotation << "\n--euler\n"
                      << text.euler << "\n";
        }
        std::cout << "end\n";
    }
    return 0;
}
