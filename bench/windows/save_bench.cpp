// Save of 100,000 solids' data.save on Windows (under Wine here) against a
// bare fprintf loop over the same records with the same durability: a
// temporary file beside it, flushed to the disk, moved over the old one
// with write-through. Ours and the bare one take turns; both write the same
// bytes, checked before timing.
#include <windows.h>

#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/internal.h"
#include "scene/scene.h"
#include "solids/solids.h"

namespace {

constexpr int COUNT = 100000;
// Odd, so the median is a measured run: with 7 runs, 7 / 2 = 3 picks the fourth of the sorted
// times.
constexpr int RUNS = 7;
constexpr double TARGET = 1.5;

// One line of the file. With tag 1, code is the solid's type and a to d its four parameters; with
// tag 2, code is the transformation's type and a to d are angle, x, y, z.
struct Record {
    int tag, code;
    float a, b, c, d;
};

// The records as the scene file holds them: each solid, then its
// transformations oldest first.
std::vector<Record> recordsOfScene() {
    std::vector<Record> out;
    for (const Primitive& p : scene) {
        out.push_back({1, p.type, p.param1, p.param2, p.param3, p.param4});
        // The list is held newest first, so it is walked backwards.
        for (auto t = p.transformations.rbegin(); t != p.transformations.rend(); ++t)
            out.push_back({2, t->type, t->angle, t->x, t->y, t->z});
    }
    return out;
}

// Both names are relative, so the temporary file and its target share the current directory. Any
// failure aborts, so no partial save is ever timed.
void bareSave(const std::vector<Record>& records, const char* name) {
    const std::string temporary = std::string(".") + name + ".tmp";
    // Binary mode keeps "\n" from becoming "\r\n".
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) std::abort();
    for (const Record& r : records)
        if (std::fprintf(out, "%d %d %f %f %f %f\n", r.tag, r.code, double(r.a), double(r.b), double(r.c),
                         double(r.d)) < 0)
            std::abort();
    // FlushFileBuffers sees only what has left the C library's buffer, so this must come first.
    if (std::fflush(out) != 0) std::abort();
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out))))) std::abort();
    // Closed before the move, as Windows does not rename a file that the C library holds open.
    if (std::fclose(out) != 0) std::abort();
    if (!MoveFileExA(temporary.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) std::abort();
}

std::string contentOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's times in order; v must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    char folder[MAX_PATH + 1];
    if (!GetTempPathA(sizeof folder, folder)) return 1;
    const std::string work = std::string(folder) + "quorlen-bench-save-" + std::to_string(GetCurrentProcessId());
    if (!CreateDirectoryA(work.c_str(), nullptr) || !SetCurrentDirectoryA(work.c_str())) return 1;
    const int types[] = {SPHERE, CUBE, CONE, TORUS, TEAPOT};
    // For i = 12: a CONE with first parameter 1.25 + 5 = 6.25, moved by x = 0.5 * 1 = 0.5. Two
    // records per solid make 200,000 lines.
    for (int i = 0; i < COUNT; i++) {
        scene.createPrimitive(types[i % 5], 1.25f + i % 7, 10, 12.5f, 0.75f);
        scene.addTransformation(TRANSLATE, 0.5f * (i % 11), -1.25f, 3, 0);
    }
    // Gathered once, outside the timing: the bare save does not pay for walking the scene.
    const std::vector<Record> records = recordsOfScene();
    auto ours = [] {
        if (!writeFileSafely(SCENE_FILE_NAME, writeSceneRecords)) std::abort();
    };
    auto bare = [&records] { bareSave(records, "bare.save"); };
    // These untimed saves also leave both files in place, so every timed one replaces an existing
    // file.
    ours();
    bare();
    if (contentOf(SCENE_FILE_NAME) != contentOf("bare.save")) {
        std::fprintf(stderr, "the baseline does not write the program's bytes\n");
        return 1;
    }
    std::vector<double> o, b;
    for (int i = 0; i < RUNS; i++) {
        if (i % 2) b.push_back(seconds(bare));
        o.push_back(seconds(ours));
        if (i % 2 == 0) b.push_back(seconds(bare));
    }
    const double mo = median(o), mb = median(b);
    std::printf(
        "BENCH|Save of %d solids' data.save under Wine, against a bare write as durable (s)|%.3f (%.3f)|%.3f "
        "(%.3f)|%.3f|<= %.1f\n",
        COUNT, mo, *std::min_element(o.begin(), o.end()), mb, *std::min_element(b.begin(), b.end()), mo / mb, TARGET);
    DeleteFileA(SCENE_FILE_NAME);
    DeleteFileA("bare.save");
    // Windows does not remove a process's current directory, nor one that still holds files.
    SetCurrentDirectoryA(folder);
    RemoveDirectoryA(work.c_str());
    return 0;
}
