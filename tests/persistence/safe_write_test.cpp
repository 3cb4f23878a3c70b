#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "persistence_fixture.h"

namespace {

using SafeWriteTest = PersistenceTest;

constexpr uid_t NOBODY = 65534;

void buildCubes(int count) {
    for (int i = 0; i < count; i++) scene.createPrimitive(CUBE, 1, 0, 0, 0);
}

mode_t modeOf(const std::string& name) {
    struct stat st;
    EXPECT_EQ(stat(name.c_str(), &st), 0) << name;
    return st.st_mode & 07777;
}

// Saves in a child that may only write files up to `limit` bytes; a write
// beyond it fails with EFBIG, as on a full disk.
std::string saveWithFileSizeLimit(rlim_t limit) {
    std::string output;
    int status = runInChild(
        [limit] {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit r = {limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) return 99;
            saveScene();
            return 0;
        },
        output);
    EXPECT_EQ(status, 0);
    return output;
}

TEST_F(SafeWriteTest, FullDiskKeepsTheOldFiles) {
    buildCubes(2000);  // about 48 kB of C and 82 kB of records
    writeFile("data.c", "old c");
    writeFile("data.save", "old save");

    EXPECT_EQ(saveWithFileSizeLimit(4096), "File data.c can not be saved\n");
    EXPECT_EQ(readFile("data.c"), "old c");
    EXPECT_EQ(readFile("data.save"), "old save") << "a failed export stops the save";
    EXPECT_EQ(listing(), "data.c data.save ");

    EXPECT_EQ(saveWithFileSizeLimit(60000), "File data.save can not be saved\n");
    EXPECT_EQ(readFile("data.c").substr(0, 2), "/*") << "the export was written";
    EXPECT_EQ(readFile("data.save"), "old save");
    EXPECT_EQ(listing(), "data.c data.save ");
}

// Root may write read-only files, so the save runs as an unprivileged user
// who owns the folder.
std::string saveAsUnprivilegedUser(const std::string& folder) {
    std::string output;
    int status = runInChild(
        [&folder] {
            if (geteuid() == 0) {
                if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) return 98;
                if (geteuid() != NOBODY) return 99;
            }
            if (chdir(folder.c_str()) != 0) return 97;
            saveScene();
            return 0;
        },
        output);
    EXPECT_EQ(status, 0);
    return output;
}

TEST_F(SafeWriteTest, TargetsThatMayNotBeWritten) {
    const struct {
        const char* name;
        mode_t cMode, saveMode, folderMode;  // 0: the file does not exist
        const char* output;
        bool cWritten;
    } cases[] = {
        {"read-only data.c", 0444, 0644, 0755, "File data.c can not be saved\n", false},
        {"read-only data.c, no data.save", 0444, 0, 0755, "File data.c can not be saved\n", false},
        {"read-only data.save", 0644, 0444, 0755, "File data.save can not be saved\n", true},
        {"unwritable folder", 0, 0, 0555, "File data.c can not be saved\n", false},
        // Without the folder there is no temporary file to rename, and
        // writing in place could lose the old file: refuse.
        {"unwritable folder, writable files", 0644, 0644, 0555, "File data.c can not be saved\n", false},
    };
    scene.createPrimitive(TEAPOT, 1, 0, 0, 0);
    bool root = geteuid() == 0;
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);  // let the user reach the cases' folders
    for (const auto& c : cases) {
        std::string sub = folder + "/" + std::to_string(&c - cases);
        ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
        auto prepare = [&](const char* name, mode_t mode) {
            if (!mode) return;
            std::string path = sub + "/" + name;
            writeFile(path, std::string("old ") + name);
            ASSERT_EQ(chmod(path.c_str(), mode), 0);
            if (root) {
                ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
            }
        };
        prepare("data.c", c.cMode);
        prepare("data.save", c.saveMode);
        if (root) {
            ASSERT_EQ(chown(sub.c_str(), NOBODY, NOBODY), 0);
        }
        ASSERT_EQ(chmod(sub.c_str(), c.folderMode), 0);

        EXPECT_EQ(saveAsUnprivilegedUser(sub), c.output) << c.name;
        bool exists = false;
        std::string cText = readFile(sub + "/data.c", &exists);
        if (c.cWritten) {
            EXPECT_EQ(cText.substr(0, 2), "/*") << c.name;
        } else {
            EXPECT_EQ(exists ? cText : "absent", c.cMode ? "old data.c" : "absent") << c.name;
        }
        std::string saveText = readFile(sub + "/data.save", &exists);
        EXPECT_EQ(exists ? saveText : "absent", c.saveMode ? "old data.save" : "absent") << c.name;
        chmod(sub.c_str(), 0755);
    }
}

TEST_F(SafeWriteTest, FilesKeepTheModesOfAPlainSave) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    mode_t previous = umask(027);
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(modeOf("data.c"), 0640u) << "new files get 0666 under the umask";
    EXPECT_EQ(modeOf("data.save"), 0640u);

    ASSERT_EQ(chmod("data.c", 0755), 0);
    ASSERT_EQ(chmod("data.save", 0600), 0);
    saveScene();
    umask(previous);
    EXPECT_EQ(modeOf("data.c"), 0755u) << "an overwritten file keeps its mode";
    EXPECT_EQ(modeOf("data.save"), 0600u);
}

TEST_F(SafeWriteTest, OverwrittenFileKeepsItsOwnerWhenRootSaves) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give files away";
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    writeFile("data.save", "old");
    ASSERT_EQ(chown("data.save", NOBODY, NOBODY), 0);
    saveScene();
    struct stat st;
    ASSERT_EQ(stat("data.save", &st), 0);
    EXPECT_EQ(st.st_uid, NOBODY);
    EXPECT_EQ(st.st_gid, static_cast<gid_t>(NOBODY));
    EXPECT_EQ(readFile("data.save"), "1 9 1.000000 0.000000 0.000000 0.000000\n");
}

TEST_F(SafeWriteTest, SymbolicLinkIsWrittenThrough) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    ASSERT_EQ(mkdir("keep", 0755), 0);
    writeFile("keep/scene.txt", "old");
    ASSERT_EQ(symlink("keep/scene.txt", "data.save"), 0);
    saveScene();
    struct stat st;
    ASSERT_EQ(lstat("data.save", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile("keep/scene.txt"), "1 9 1.000000 0.000000 0.000000 0.000000\n");
    EXPECT_EQ(listing(), "data.c data.save keep ");

    // A link to a file not there yet: the file is made where the link points.
    ASSERT_EQ(unlink("data.c"), 0);
    ASSERT_EQ(symlink("keep/scene.c", "data.c"), 0);
    saveScene();
    ASSERT_EQ(lstat("data.c", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(readFile("keep/scene.c").find("void scene (void) {"), std::string::npos);
}

TEST_F(SafeWriteTest, FolderInPlaceOfDataCStopsTheSave) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    ASSERT_EQ(mkdir("data.c", 0755), 0);
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File data.c can not be saved\n");
    EXPECT_FALSE(fileExists("data.save"));
    EXPECT_EQ(listing(), "data.c ");
}

}  // namespace
