// --check-exercises: a teacher tries "exercises.txt" before class, without
// a window.
#include <algorithm>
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
    for (int i = 0; i < 4; i++) {
        const SolidField& f = solid->fields[i];
        if (f.use == PARAM_UNUSED) continue;
        text += between + std::string(f.label) + " " + formatMatrixValue(p.param(i));
        between = ", ";
    }
    return text;
}

// The four rows of the matrix as the cells show them, each column as wide
// as its widest cell.
std::vector<std::string> matrixRows(const float m[16]) {
    std::string cells[4][4];
    std::size_t widths[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) {
            cells[r][c] = matrixCellText(m[c * 4 + r]);
            widths[c] = std::max(widths[c], cells[r][c].size());
        }
    std::vector<std::string> rows;
    for (auto& row : cells) {
        std::string text;
        for (int c = 0; c < 4; c++) text += std::string(widths[c] - row[c].size() + 2, ' ') + row[c];
        rows.push_back(text);
    }
    return rows;
}

}  // namespace

int checkExercises() {
    std::vector<Exercise> set;
    std::string refusal;
    std::string out;
    const bool read = readExercisesFile(set, refusal);
    if (!read) {
        out = (refusal.empty() ? "File exercises.txt not found" : refusal) + "\n";
    } else {
        for (std::size_t k = 0; k < set.size(); ++k) {
            const Exercise& e = set[k];
            out += "Exercise " + std::to_string(k + 1) + " of " + std::to_string(set.size()) + ": " + e.task + "\n";
            out += "  " + solidText(e.solid) + "\n";
            float target[16];
            composedMatrix(e.solid, target);
            const char* label = "  Target";
            for (const std::string& row : matrixRows(target)) {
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
    return read ? 0 : 1;
}
