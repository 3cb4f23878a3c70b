// Stepping the main loop: how tests and benchmarks let GLUT's events and
// timers run while they wait for what they can observe.
#include <GL/freeglut.h>

#include <chrono>
#include <thread>

#include "support/support.h"

namespace support {

bool stepUntil(const std::function<bool()>& done, int maxMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void stepFor(int ms) {
    stepUntil([] { return false; }, ms);
}

}  // namespace support
