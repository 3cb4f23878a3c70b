// libFuzzer target for the scene file reader: any input either loads, and
// then saves to a form that loads back to itself, or is refused and leaves
// the scene exactly as it was. Read as exercises, it either gives drawable
// solids with steps Do can do, or adds nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exercises/exercises.h"
#include "persistence/internal.h"
#include "scene/scene.h"
#include "solids/solids.h"

namespace {

std::string records() {
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    if (!out || !writeSceneRecords(out)) abort();
    fclose(out);
    std::string text(data, size);
    free(data);
    return text;
}

std::string state() {
    const Primitive* current = scene.currentPrimitive();
    return records() + "|" + (current ? std::to_string(current->id) : "none") + "|" + std::to_string(scene.getNextId());
}

bool load(const std::string& text) {
    // Older C libraries refuse an empty buffer to fmemopen; an empty
    // temporary file (regular, as Load wants) is empty too.
    FILE* in = text.empty() ? tmpfile() : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!in) abort();
    return loadScene(in);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's one-line reports would drown the fuzzer's own output.
    if (!freopen("/dev/null", "w", stdout)) abort();
    return 0;
}

void readAsExercises(const std::string& text) {
    if (text.empty()) return;
    FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!in) abort();
    std::vector<Exercise> read(1, Exercise{"kept", Primitive(0, CUBE, 1, 0, 0, 0)});
    const SceneReadResult result = readExercises(in, read);
    fclose(in);
    if (result.status != SceneReadResult::OK) {
        if (read.size() != 1 || read[0].task != "kept") abort();
        return;
    }
    for (const Exercise& e : read) {
        if (!solidDrawable(e.solid) || e.task.empty()) abort();
        for (const Transformation& t : e.solid.transformations)
            if (t.type < TRANSLATE || t.type > SCALE) abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readAsExercises(std::string(reinterpret_cast<const char*>(data), size));
    std::string before = state();
    if (!load(std::string(reinterpret_cast<const char*>(data), size))) {
        if (state() != before) abort();
        return 0;
    }
    std::string saved = records();
    if (!load(saved) || records() != saved) abort();
    return 0;
}
