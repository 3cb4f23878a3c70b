// "data.save": Save and Load of the scene as records of six numbers.
#include <cstdio>
#include <new>
#include <vector>

#include "persistence/internal.h"
#include "platform/platform.h"
#include "scene/scene.h"

bool writeSceneRecords(FILE* out) {
    for (const Primitive& p : scene) {
        if (fprintf(out, "1 %d %f %f %f %f\n", p.type, double(p.param1), double(p.param2), double(p.param3),
                    double(p.param4)) < 0)
            return false;
        // Oldest first, so that reading them back to the front of the list
        // rebuilds it in the same order.
        for (auto t = p.transformations.rbegin(); t != p.transformations.rend(); ++t)
            if (fprintf(out, "2 %d %f %f %f %f\n", t->type, double(t->angle), double(t->x), double(t->y),
                        double(t->z)) < 0)
                return false;
    }
    return true;
}

void saveScene() {
    if (scene.empty()) {
        reportLine("No data to be saved\n");
        return;
    }
    if (!exportScene()) return;
    writeFileSafely(SCENE_FILE_NAME, writeSceneRecords);
}

namespace {

// Reads the whole file into `loaded`; running out of memory is a failure of
// the read like any other.
SceneReadResult readScene(FILE* file, Object& loaded) {
    try {
        std::vector<SceneRecord> records;
        SceneReadResult result = readSceneRecords(file, records);
        if (result.status != SceneReadResult::OK) return result;
        for (const SceneRecord& r : records) {
            if (r.tag == 1)
                loaded.createPrimitive(r.code, r.a, r.b, r.c, r.d);
            else
                loaded.addTransformation(r.code, r.b, r.c, r.d, r.a);
        }
        return result;
    } catch (const std::bad_alloc&) {
        loaded.clear();
        return {SceneReadResult::OUT_OF_MEMORY, 0};
    }
}

}  // namespace

FILE* openSceneFile() {
    FILE* file = openWithoutWaiting(SCENE_FILE_NAME);
    if (!file) reportLine("File %s not found\n", SCENE_FILE_NAME);
    return file;
}

bool loadScene(FILE* file) {
    if (!file) return false;
    // Nothing is touched until the whole file has been read and checked.
    Object loaded;
    SceneReadResult result =
        onIrregularFile(file) ? SceneReadResult{SceneReadResult::READ_ERROR, 0} : readScene(file, loaded);
    fclose(file);
    if (result.status != SceneReadResult::OK) {
        reportLine("%s; nothing was loaded\n", readFailure(SCENE_FILE_NAME, result).c_str());
        return false;
    }
    scene.replaceWith(loaded);
    return true;
}
