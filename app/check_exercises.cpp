// --check-exercises: a teacher tries "exercises.txt" before class, without
// a window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "exercises/exercises.h"
#include "panels/panels.h"
#include "persistence/persistence.h"
#include "solids/solids.h"

namespace {

// "Sphere: Radius 1, Slices 10, Stacks 10", the fields its type uses.
std::string solidText(const Primitive& p) {
    const Solid* solid = solidOf(p.type);
    std::string text = solid->name;
    const char* between = ": ";
    // The index i serves both the field and its parameter, so the two stay in step. A colon
    // precedes the first used field and a comma each later one; with no used field the name stands
    // alone.
    for (int i = 0; i < 4; i++) {
        const SolidField& f = solid->fields[i];
        if (f.use == PARAM_UNUSED) continue;
        text += between + std::string(f.label) + " " + formatMatrixValue(p.param(i));
        between = ", ";
    }
    return text;
}

}  // namespace

// The whole report gathers in one string and is written at the end, so a single check covers every
// line of output.
int checkExercises() {
    std::vector<Exercise> set;
    std::string refusal;
    std::string out;
    const bool read = readExercisesFileQuietly(set, refusal);
    if (!read) {
        // An empty refusal after a failed read means there is no file; otherwise it holds the
        // reason.
        out = (refusal.empty() ? "File exercises.txt not found" : refusal) + "\n";
    } else {
        for (std::size_t k = 0; k < set.size(); ++k) {
            const Exercise& e = set[k];
            out += "Exercise " + std::to_string(k + 1) + " of " + std::to_string(set.size()) + ": " + e.task + "\n";
            out += "  " + solidText(e.solid) + "\n";
            float target[16];
            composedMatrix(e.solid, target);
            // Both labels are 8 characters wide, so the later rows line up under the first.
            const char* label = "  Target";
            for (const std::string& row : matrixRows(target, 2)) {
                out += label + row + "\n";
                label = "        ";
            }
        }
    }
    // A full disk or a closed pipe must not pass for success.
    if (std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("quorlen: cannot write to standard output");
        return 1;
    }
    // A refused or absent file gives 1 even when its message was written without error.
    return read ? 0 : 1;
}
