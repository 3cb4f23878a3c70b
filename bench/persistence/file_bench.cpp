// Load and save of 1,000,000 records against bare fscanf and fprintf loops
// over the same records, measured in the same run. Each bare writer prints
// the very bytes of the program's file (checked before timing) and puts
// them in place as the program does: a file without a name beside the
// target, synced, named, renamed over it, and the folder synced. The bare
// reader keeps what it reads, and drops what the run before kept, as a load
// destroys the old scene. The program's and the baseline's runs alternate,
// each first in every other turn, so that a shared machine's changing load
// hits both alike. Prints one BENCH line per figure: the median of each
// side, its minimum in brackets, and the ratio of the medians.
#include <fcntl.h>
#include <unistd.h>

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

constexpr int RECORDS = 1000000;
constexpr int TRANSFORMATIONS_PER_PRIMITIVE = 3;
constexpr int RUNS = 7;
constexpr double TARGET = 1.5;

double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Times {
    std::vector<double> ours, bare;
};

// RUNS runs of each, taken in turns, the first of each turn swapped.
Times inTurns(const std::function<void()>& ours, const std::function<void()>& bare) {
    Times t;
    for (int i = 0; i < RUNS; i++) {
        if (i % 2) t.bare.push_back(seconds(bare));
        t.ours.push_back(seconds(ours));
        if (i % 2 == 0) t.bare.push_back(seconds(bare));
    }
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void report(const char* figure, const Times& t) {
    const double ours = median(t.ours), bare = median(t.bare);
    printf("%s: median %.3f s (min %.3f), baseline %.3f s (min %.3f)\n", figure, ours, minimum(t.ours), bare,
           minimum(t.bare));
    printf("BENCH|%s|%.3f (%.3f)|%.3f (%.3f)|%.3f|<= %.1f\n", figure, ours, minimum(t.ours), bare, minimum(t.bare),
           ours / bare, TARGET);
    fflush(stdout);
}

// Every solid of the catalogue in turn, each with counts that freeglut
// draws, and each with a translation, a rotation and a scaling.
void buildScene() {
    scene.clear();
    int primitives = RECORDS / (1 + TRANSFORMATIONS_PER_PRIMITIVE);
    for (int i = 0; i < primitives; i++) {
        float f = i * 0.001f;
        scene.createPrimitive(SOLIDS[size_t(i) % SOLIDS.size()].code, 1 + f, 10 + f, 12.5f, 8 + i % 7);
        scene.addTransformation(TRANSLATE, f, -2 * f, 3.25f, 0);
        scene.addTransformation(ROTATE, 0, 1, 0, 45 + f);
        scene.addTransformation(SCALE, 1.5f, f, 2, 0);
    }
}

// What the bare loops print: the same primitives, as plain arrays.
struct BareTransformation {
    int type;
    float angle, x, y, z;
};
struct BarePrimitive {
    int type;
    float p[4];
    std::vector<BareTransformation> newestFirst;
};

std::vector<BarePrimitive> barePrimitives() {
    std::vector<BarePrimitive> out;
    for (const Primitive& p : scene) {
        out.push_back({p.type, {p.param1, p.param2, p.param3, p.param4}, {}});
        for (const Transformation& t : p.transformations)
            out.back().newestFirst.push_back({t.type, t.angle, t.x, t.y, t.z});
    }
    return out;
}

// The bench's folder is the working one.
FILE* openBare() {
    int fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    FILE* out = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!out) abort();
    return out;
}

void closeBare(FILE* out, const char* name) {
    const std::string temporary = std::string(".") + name + ".tmp";
    const std::string self = "/proc/self/fd/" + std::to_string(fileno(out));
    if (fflush(out) != 0 || fsync(fileno(out)) != 0) abort();
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) abort();
    if (fclose(out) != 0 || rename(temporary.c_str(), name) != 0) abort();
    int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || fsync(folder) != 0 || close(folder) != 0) abort();
}

void bareSceneFile(const std::vector<BarePrimitive>& primitives, const char* name) {
    FILE* out = openBare();
    for (const BarePrimitive& p : primitives) {
        fprintf(out, "1 %d %f %f %f %f\n", p.type, double(p.p[0]), double(p.p[1]), double(p.p[2]), double(p.p[3]));
        for (auto t = p.newestFirst.rbegin(); t != p.newestFirst.rend(); ++t)
            fprintf(out, "2 %d %f %f %f %f\n", t->type, double(t->angle), double(t->x), double(t->y), double(t->z));
    }
    closeBare(out, name);
}

// The program's header: a few constant lines, taken from its own output.
std::string exportHeader;

void bareExport(const std::vector<BarePrimitive>& primitives, const char* name) {
    FILE* out = openBare();
    fputs(exportHeader.c_str(), out);
    fputs("\nvoid scene (void) {\n", out);
    for (const BarePrimitive& p : primitives) {
        fputs("\n  glPushMatrix();\n", out);
        for (const BareTransformation& t : p.newestFirst) {
            const double a = t.angle, x = t.x, y = t.y, z = t.z;
            switch (t.type) {
            case TRANSLATE: fprintf(out, "    glTranslatef(%.3f,%.3f,%.3f);\n", x, y, z); break;
            case ROTATE: fprintf(out, "    glRotatef (%.3f,%.3f,%.3f,%.3f);\n", a, x, y, z); break;
            case SCALE: fprintf(out, "    glScalef (%.3f,%.3f,%.3f);\n", x, y, z); break;
            }
        }
        // The call as the catalogue names it and takes the parameters.
        const Solid& s = *solidOf(p.type);
        fprintf(out, "    %s(", s.call);
        const char* separator = "";
        for (int k = 0; k < 4; k++) {
            if (s.fields[k].use == PARAM_FLOAT) fprintf(out, "%s%.3f", separator, double(p.p[k]));
            if (s.fields[k].use == PARAM_COUNT) fprintf(out, "%s%d", separator, int(p.p[k]));
            if (s.fields[k].use != PARAM_UNUSED) separator = ",";
        }
        fputs(");\n", out);
        fputs("  glPopMatrix();\n", out);
    }
    fputs("}\n", out);
    closeBare(out, name);
}

// What the bare reader read last: replaced, and so destroyed, by the next.
std::vector<BarePrimitive> bareLoaded;

void bareFscanf(const char* name) {
    FILE* in = fopen(name, "r");
    if (!in) abort();
    std::vector<BarePrimitive> loaded;
    int tag, code;
    float a, b, c, d;
    while (!feof(in)) {
        if (fscanf(in, "%d %d %f %f %f %f\n", &tag, &code, &a, &b, &c, &d) != 6) continue;
        if (tag == 1)
            loaded.push_back({code, {a, b, c, d}, {}});
        else if (!loaded.empty())
            loaded.back().newestFirst.push_back({code, a, b, c, d});
    }
    fclose(in);
    if (loaded.empty()) abort();
    bareLoaded.swap(loaded);
}

std::string contentOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A ratio means something only if both sides wrote the same file.
bool same(const char* ours, const char* bare) {
    if (contentOf(ours) == contentOf(bare)) return true;
    fprintf(stderr, "%s and %s differ: the baseline does not write the program's bytes\n", ours, bare);
    return false;
}

}  // namespace

int main() {
    char folder[] = "/tmp/quorlen-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;

    buildScene();
    const std::vector<BarePrimitive> primitives = barePrimitives();
    printf("%zu records\n", primitives.size() * (1 + TRANSFORMATIONS_PER_PRIMITIVE));

    saveScene();
    const std::string exported = contentOf(EXPORT_FILE_NAME);
    exportHeader = exported.substr(0, exported.find("\nvoid scene (void) {\n"));
    bareExport(primitives, "bare.c");
    bareSceneFile(primitives, "bare.save");
    if (!same(EXPORT_FILE_NAME, "bare.c") || !same(SCENE_FILE_NAME, "bare.save")) return 1;

    report("save of 1,000,000 records, both files (s)", inTurns([] { saveScene(); },
                                                                [&] {
                                                                    bareExport(primitives, "bare.c");
                                                                    bareSceneFile(primitives, "bare.save");
                                                                }));
    report("save of data.save alone (s)", inTurns([] { writeFileSafely(SCENE_FILE_NAME, writeSceneRecords); },
                                                  [&] { bareSceneFile(primitives, "bare.save"); }));
    report("export of data.c alone (s)", inTurns([] { exportScene(); }, [&] { bareExport(primitives, "bare.c"); }));
    report("load of 1,000,000 records (s)", inTurns(
                                                [] {
                                                    if (!loadScene(fopen(SCENE_FILE_NAME, "r"))) abort();
                                                },
                                                [] { bareFscanf(SCENE_FILE_NAME); }));
    if (scene.size() != primitives.size() || bareLoaded.size() != primitives.size()) return 1;

    for (const char* name : {"data.c", "data.save", "bare.c", "bare.save"}) unlink(name);
    if (chdir("/") == 0) rmdir(folder);
    return 0;
}
