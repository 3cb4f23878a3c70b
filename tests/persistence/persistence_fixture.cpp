/*
 * Gives each test an empty working folder and an empty scene, then goes back to the earlier folder
 * and deletes the whole tree. The file helpers resolve relative names against that working folder,
 * so they act on the test's own files. Scene state is captured by writing the records to a file
 * there and reading them back.
 */
#include "persistence_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder that a test left without the right to write or enter is still
// removed.
void removeTree(const fs::path& path) {
    std::error_code e;
    // Looks at the entry itself, so a link to a folder is deleted as a link and the folder it
    // points to keeps its files.
    if (fs::is_directory(fs::symlink_status(path, e))) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, e);
        for (const fs::directory_entry& entry : fs::directory_iterator(path, e)) removeTree(entry.path());
    }
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, e);
    fs::remove(path, e);
}

}  // namespace

void PersistenceTest::SetUp() {
    previousFolder = fs::current_path().string();
    std::random_device random;
    // create_directory returns false for a folder that already exists, and the next attempt then
    // draws another number.
    for (int attempt = 0; folder.empty() && attempt < 100; ++attempt) {
        const fs::path path = fs::temp_directory_path() / ("quorlen-persistence-" + std::to_string(random()));
        if (fs::create_directory(path)) folder = path.string();
    }
    // A fatal failure here leaves SetUp before the working folder changes, and the test body is
    // skipped.
    ASSERT_FALSE(folder.empty());
    fs::current_path(folder);
    scene.clear();
}

void PersistenceTest::TearDown() {
    scene.clear();
    fs::current_path(previousFolder);
    removeTree(folder);
}

// A file that cannot be opened reads as empty; `exists` tells it from a file that is empty.
std::string PersistenceTest::readFile(const std::string& name, bool* exists) {
    std::ifstream in(name, std::ios::binary);
    if (exists) *exists = bool(in);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void PersistenceTest::writeFile(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(bool(out)) << name;
}

bool PersistenceTest::fileExists(const std::string& name) {
    std::error_code e;
    // A link counts even when its target is missing.
    return fs::exists(fs::symlink_status(name, e));
}

std::string PersistenceTest::listing() {
    std::vector<std::string> names;
    std::error_code e;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", e))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
}

std::string PersistenceTest::savedRecords() {
    // Beside the test's files for as long as it takes to read it back.
    const char* name = ".records";
    FILE* out = fopen(name, "wb");
    EXPECT_NE(out, nullptr);
    if (!out) return "";
    EXPECT_TRUE(writeSceneRecords(out));
    fclose(out);
    std::string text = readFile(name);
    // Removed before returning, so that listing() does not show it.
    std::remove(name);
    return text;
}

std::string PersistenceTest::sceneState() {
    const Primitive* current = scene.currentPrimitive();
    std::string ids;
    for (const Primitive& p : scene) ids += std::to_string(p.id) + " ";
    return savedRecords() + "ids " + ids + "current " + (current ? std::to_string(current->id) : "none") + " next " +
           std::to_string(scene.getNextId());
}

bool PersistenceTest::loadText(const std::string& content) {
    writeFile("data.save", content);
    FILE* in = fopen("data.save", "r");
    EXPECT_NE(in, nullptr);
    return loadScene(in);
}
