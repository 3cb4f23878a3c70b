// Load and save of 1,000,000 records against a bare fscanf loop and a bare
// fprintf loop over the same records, measured in the same run. Prints one
// BENCH line per figure: the best of several runs of each side.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "persistence/internal.h"
#include "scene/scene.h"

namespace {

constexpr int RECORDS = 1000000;
constexpr int TRANSFORMATIONS_PER_PRIMITIVE = 3;
constexpr int RUNS = 5;
constexpr double TARGET = 1.5;

double bestSeconds(const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < RUNS; i++) {
        auto start = std::chrono::steady_clock::now();
        work();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (s < best) best = s;
    }
    return best;
}

void report(const char* figure, double ours, double baseline) {
    double ratio = ours / baseline;
    printf("%s: %.3f s, baseline %.3f s\n", figure, ours, baseline);
    printf("BENCH|%s|%.4f|%.4f|%.3f|<=%.1f\n", figure, ours, baseline, ratio, TARGET);
}

void buildScene() {
    scene.clear();
    int primitives = RECORDS / (1 + TRANSFORMATIONS_PER_PRIMITIVE);
    for (int i = 0; i < primitives; i++) {
        float f = i * 0.001f;
        scene.createPrimitive(SPHERE + i % 9, 1 + f, 10 + f, 12.5f, -f);
        scene.addTransformation(TRANSLATE, f, -2 * f, 3.25f, 0);
        scene.addTransformation(ROTATE, 0, 1, 0, 45 + f);
        scene.addTransformation(SCALE, 1.5f, f, 2, 0);
    }
}

// What a bare loop prints: the same records, flat.
struct Flat {
    int tag, code;
    double a, b, c, d;
};

std::vector<Flat> flatRecords() {
    std::vector<Flat> out;
    for (const Primitive& p : scene) {
        out.push_back({1, p.type, p.param1, p.param2, p.param3, p.param4});
        for (auto t = p.transformations.rbegin(); t != p.transformations.rend(); ++t)
            out.push_back({2, t->type, t->angle, t->x, t->y, t->z});
    }
    return out;
}

void bareFprintf(const std::vector<Flat>& records, const char* name) {
    FILE* out = fopen(name, "w");
    if (!out) abort();
    for (const Flat& r : records) fprintf(out, "%d %d %f %f %f %f\n", r.tag, r.code, r.a, r.b, r.c, r.d);
    fclose(out);
}

void bareExportFprintf(const std::vector<Flat>& records, const char* name) {
    FILE* out = fopen(name, "w");
    if (!out) abort();
    for (const Flat& r : records) {
        if (r.tag == 1)
            fprintf(out, "\n  glutSolidSphere(%.3f,%d,%d);\n", r.a, int(r.b), int(r.c));
        else
            fprintf(out, "    glRotatef (%.3f,%.3f,%.3f,%.3f);\n", r.a, r.b, r.c, r.d);
    }
    fclose(out);
}

void bareFscanf(const char* name) {
    FILE* in = fopen(name, "r");
    if (!in) abort();
    int tag, code;
    float a, b, c, d;
    long sum = 0;
    while (!feof(in))
        if (fscanf(in, "%d %d %f %f %f %f\n", &tag, &code, &a, &b, &c, &d) == 6) sum += tag;
    fclose(in);
    if (sum == 0) abort();
}

}  // namespace

int main() {
    char folder[] = "/tmp/quorlen-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;

    buildScene();
    std::vector<Flat> records = flatRecords();
    printf("%zu records\n", records.size());

    double save = bestSeconds([] { saveScene(); });
    double bareSave = bestSeconds([&] {
        bareExportFprintf(records, "bare.c");
        bareFprintf(records, "bare.save");
    });
    report("save_1M_records", save, bareSave);

    double recordsOnly = bestSeconds([] { writeFileSafely(SCENE_FILE_NAME, writeSceneRecords); });
    double bareRecords = bestSeconds([&] { bareFprintf(records, "bare.save"); });
    report("save_data_save_1M_records", recordsOnly, bareRecords);

    double exportOnly = bestSeconds([] { exportScene(); });
    double bareExport = bestSeconds([&] { bareExportFprintf(records, "bare.c"); });
    report("export_data_c_1M_records", exportOnly, bareExport);

    double load = bestSeconds([] {
        if (!loadScene(fopen(SCENE_FILE_NAME, "r"))) abort();
    });
    double bareLoad = bestSeconds([] { bareFscanf(SCENE_FILE_NAME); });
    report("load_1M_records", load, bareLoad);
    if (scene.size() != records.size() / (1 + TRANSFORMATIONS_PER_PRIMITIVE)) return 1;

    for (const char* name : {"data.c", "data.save", "bare.c", "bare.save"}) unlink(name);
    if (chdir("/") == 0) rmdir(folder);
    return 0;
}
