// Benchmark figures: runs of a timed piece of work and the lines that
// bench/run.sh collects.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "support/support.h"

namespace support {

double timedMs(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    // Waits for the issued GL commands to finish; without it the time could cover little more than
    // their queuing.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Needs at least one run, as median() does: an empty range gives end(), which must not be
// dereferenced.
double Figures::min() const { return *std::min_element(runs.begin(), runs.end()); }

double Figures::median() const {
    std::vector<double> v = runs;
    std::sort(v.begin(), v.end());
    // An even count gives the upper middle value: runs 4, 1, 3, 2 give v[2] = 3.
    return v[v.size() / 2];
}

void printFigures(const char* figure, const Figures& project, const Figures& baseline, const char* target) {
    std::printf("%s: min %.2f / %.2f ms, median %.2f / %.2f ms\n", figure, project.min(), baseline.min(),
                project.median(), baseline.median());
    // A ratio above 1 means the project is slower: 3 ms against 2 ms prints 1.50.
    std::printf("BENCH|%s (median ms)|%.3f|%.3f|%.2f|%s\n", figure, project.median(), baseline.median(),
                project.median() / baseline.median(), target);
}

}  // namespace support
