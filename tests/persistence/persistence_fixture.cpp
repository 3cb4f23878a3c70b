#include "persistence_fixture.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

void removeTree(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        chmod(path.c_str(), 0700);
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") removeTree(path + "/" + n);
            }
            closedir(d);
        }
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

}  // namespace

void PersistenceTest::SetUp() {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousFolder = cwd;
    char pattern[] = "/tmp/quorlen-persistence-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_EQ(chdir(folder.c_str()), 0);
    scene.clear();
}

void PersistenceTest::TearDown() {
    scene.clear();
    ASSERT_EQ(chdir(previousFolder.c_str()), 0);
    removeTree(folder);
}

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
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
}

std::string PersistenceTest::listing() {
    std::vector<std::string> names;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
}

std::string PersistenceTest::savedRecords() {
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    EXPECT_TRUE(writeSceneRecords(out));
    fclose(out);
    std::string text(data, size);
    free(data);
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

int runInChild(const std::function<int()>& body, std::string& output) {
    fflush(stdout);
    char pattern[] = "/tmp/quorlen-child-output-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 1);
        // An exception ends the child as it would end the program, instead
        // of running on in the test framework's handler.
        int status = 134;
        try {
            status = body();
        } catch (...) {}
        fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    output = PersistenceTest::readFile(pattern);
    close(fd);
    unlink(pattern);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
