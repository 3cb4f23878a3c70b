/*
 * Checks that saving the scene, a picture or the record of done exercises either puts the new
 * content in place or keeps the old, and that no temporary file stays behind. Saves that need a
 * size limit or another user run in a forked child, because such changes would otherwise stick to
 * the test process. The child inherits the scene built by the test; its exit status and printed
 * text come back through runInChild, and the parent then inspects the files. Folders with
 * restricted modes are prepared before the child starts and opened up again afterwards where the
 * parent must read or change them.
 */
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "persistence_fixture.h"

namespace {

using SafeWriteTest = PersistenceTest;

// Serves as both the user id and the group id, for children that give up root and for the files
// handed to them.
constexpr uid_t NOBODY = 65534;

// Repeats one cube, so the count sets how large the two saved files get, and with that which of
// them a given file-size limit stops.
void buildCubes(int count) {
    for (int i = 0; i < count; i++) scene.createPrimitive(CUBE, 1, 0, 0, 0);
}

// The mask drops the file type bits, so the result compares directly with an octal mode such as
// 0640.
mode_t modeOf(const std::string& name) {
    struct stat st;
    EXPECT_EQ(stat(name.c_str(), &st), 0) << name;
    return st.st_mode & 07777;
}

// How a child process saves.
struct ChildSave {
    std::string folder = ".";
    // Root may write read-only files and make files anywhere, so the save
    // runs as nobody then, who owns the folder.
    bool unprivileged = false;
    // A write beyond it fails with EFBIG, as on a full disk, or ends the
    // child with SIGXFSZ when killedByTheLimit.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool killedByTheLimit = false;
    // What it saves.
    void (*save)() = saveScene;
};

// Runs saveScene in a child; gives its exit status (0 when the save
// returned) and what it printed.
int saveInChild(const ChildSave& how, std::string& output) {
    return runInChild(
        [&how] {
            // SIGXFSZ dumps core by default, and a core file in the working folder would show up
            // in listing().
            struct rlimit noCore = {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            // With the signal ignored, a write beyond the limit fails with an error that the save
            // can handle, instead of ending the child.
            if (!how.killedByTheLimit) signal(SIGXFSZ, SIG_IGN);
            struct rlimit r = {how.fileSizeLimit, how.fileSizeLimit};
            // The statuses 97 to 99 mark a set-up step that failed, apart from 0 for a save that
            // returned. The limit also holds for the file that receives standard output, but the
            // lines printed there are far shorter than any limit used.
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) return 99;
            if (how.unprivileged && geteuid() == 0) {
                // The order matters: once setuid has given up root, the process may no longer
                // change its groups. Clearing the extra groups keeps root's group rights from
                // letting the save through.
                if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) return 98;
                if (geteuid() != NOBODY) return 98;
            }
            // Entered after the change of user, so every folder on the path must let that user
            // pass.
            if (chdir(how.folder.c_str()) != 0) return 97;
            how.save();
            return 0;
        },
        output);
}

std::string saveWithFileSizeLimit(rlim_t limit) {
    ChildSave how;
    how.fileSizeLimit = limit;
    std::string output;
    // A save that fails to write still returns, so the status is 0 either way and the failure
    // shows in the output alone.
    EXPECT_EQ(saveInChild(how, output), 0);
    return output;
}

std::string saveAsUnprivilegedUser(const std::string& folder, rlim_t fileSizeLimit = RLIM_INFINITY) {
    ChildSave how;
    how.folder = folder;
    how.unprivileged = true;
    how.fileSizeLimit = fileSizeLimit;
    std::string output;
    EXPECT_EQ(saveInChild(how, output), 0);
    return output;
}

// A picture of noise, which no encoder can make small.
const int PICTURE_W = 200, PICTURE_H = 150;
std::vector<unsigned char> noisePicture() {
    std::vector<unsigned char> px(PICTURE_W * PICTURE_H * 3);
    unsigned state = 12345;
    // The fixed start makes the same picture each time. The byte comes from bits 16 to 23 because
    // the low bits of such a generator repeat after few steps: the first state is 3554416254,
    // which gives 220. In all there are 200 * 150 * 3 = 90000 bytes.
    for (unsigned char& b : px) b = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 16);
    return px;
}

void saveNoisePicture() {
    // Built at the first call, which happens inside the child, so each child that saves a picture
    // makes its own copy.
    static const std::vector<unsigned char> px = noisePicture();
    savePicture(PICTURE_W, PICTURE_H, px.data());
}

// Whether a child can save as an ordinary user: as one already, or as
// root turned into nobody.
bool canSaveUnprivileged() {
    std::string output;
    // Tried in a child because a process that has given up root cannot take it back. Status 0
    // means yes.
    return runInChild(
               [] {
                   if (geteuid() != 0) return 0;
                   return setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0 ? 0 : 1;
               },
               output) == 0;
}

// A folder of the test that an unprivileged save can reach, made `mode`
// after its files have been written; files of mode 0 are not made.
std::string prepareFolder(const std::string& parent, const std::string& name, mode_t folderMode,
                          const std::vector<std::pair<std::string, mode_t>>& files, const std::string& content = "") {
    bool root = geteuid() == 0;
    // Lets the child, running as another user, pass through the test's folder to the one made
    // here.
    chmod(parent.c_str(), 0755);
    std::string sub = parent + "/" + name;
    EXPECT_EQ(mkdir(sub.c_str(), 0755), 0) << sub;
    for (const auto& f : files) {
        if (!f.second) continue;
        std::string path = sub + "/" + f.first;
        // Without given content each file holds its own name, as in "old data.c", so a check can
        // tell which old file it reads.
        PersistenceTest::writeFile(path, content.empty() ? "old " + f.first : content);
        EXPECT_EQ(chmod(path.c_str(), f.second), 0) << path;
        // Under root the files would belong to root and nobody would fall under the rights for
        // others. As owner, nobody is judged by the owner digit of the mode.
        if (root) {
            EXPECT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0) << path;
        }
    }
    if (root) {
        EXPECT_EQ(chown(sub.c_str(), NOBODY, NOBODY), 0) << sub;
    }
    // Comes last, since an ordinary user could not create files in a folder already set to 0555.
    EXPECT_EQ(chmod(sub.c_str(), folderMode), 0) << sub;
    return sub;
}

TEST_F(SafeWriteTest, FullDiskKeepsTheOldFiles) {
    buildCubes(2000);  // about 48 kB of C and 82 kB of records
    writeFile("data.c", "old c");
    writeFile("data.save", "old save");

    // 4096 bytes is less than the C file needs, so the first of the two writes fails and data.save
    // is not reached.
    EXPECT_EQ(saveWithFileSizeLimit(4096), "File data.c can not be saved\n");
    EXPECT_EQ(readFile("data.c"), "old c");
    EXPECT_EQ(readFile("data.save"), "old save") << "a failed export stops the save";
    EXPECT_EQ(listing(), "data.c data.save ");

    // 60000 lies between the two sizes: the 48 kB of C fit, the 82 kB of records do not.
    EXPECT_EQ(saveWithFileSizeLimit(60000), "File data.save can not be saved\n");
    EXPECT_EQ(readFile("data.c").substr(0, 2), "/*") << "the export was written";
    EXPECT_EQ(readFile("data.save"), "old save");
    EXPECT_EQ(listing(), "data.c data.save ");
}

TEST_F(SafeWriteTest, TargetsThatMayNotBeWritten) {
    if (!canSaveUnprivileged()) GTEST_SKIP() << "neither an ordinary user nor root able to become nobody";
    // The modes describe the folder before the save; the two flags say which file must hold new
    // content after it. A row with cWritten false has saveWritten false too, since the save stops
    // at data.c.
    const struct {
        const char* name;
        mode_t cMode, saveMode, folderMode;  // 0: the file does not exist
        const char* output;
        bool cWritten, saveWritten;
    } cases[] = {
        {"read-only data.c", 0444, 0644, 0755, "File data.c can not be saved\n", false, false},
        {"read-only data.c, no data.save", 0444, 0, 0755, "File data.c can not be saved\n", false, false},
        {"read-only data.save", 0644, 0444, 0755, "File data.save can not be saved\n", true, false},
        {"unwritable folder", 0, 0, 0555, "File data.c can not be saved\n", false, false},
        // No temporary file can be made: the files are written directly.
        {"unwritable folder, writable files", 0644, 0644, 0555, "", true, true},
        {"unwritable folder, writable data.c, no data.save", 0644, 0, 0555, "File data.save can not be saved\n", true,
         false},
        {"unwritable folder, write-only files", 0200, 0200, 0555, "File data.c can not be saved\n", false, false},
    };
    scene.createPrimitive(TEAPOT, 1, 0, 0, 0);
    for (const auto& c : cases) {
        // The row's index names its folder, so no row sees files left by another.
        std::string sub = prepareFolder(folder, std::to_string(&c - cases), c.folderMode,
                                        {{"data.c", c.cMode}, {"data.save", c.saveMode}});
        EXPECT_EQ(saveAsUnprivilegedUser(sub), c.output) << c.name;
        // Opens everything again so that the parent can read it when it is not root; a write-only
        // file of mode 0200 could not be read otherwise. For files that do not exist the chmod
        // just fails.
        chmod(sub.c_str(), 0755);
        for (const std::string& file : {sub + "/data.c", sub + "/data.save"}) chmod(file.c_str(), 0644);
        bool exists = false;
        std::string cText = readFile(sub + "/data.c", &exists);
        if (c.cWritten) {
            EXPECT_NE(cText.find("\n  glutSolidTeapot(1.000);\n}\n"), std::string::npos) << c.name << cText;
        } else {
            // Mode 0 in the table means the file was not there and must still be missing. In the
            // second row data.c must read "old data.c" and data.save must be "absent".
            EXPECT_EQ(exists ? cText : "absent", c.cMode ? "old data.c" : "absent") << c.name;
        }
        std::string saveText = readFile(sub + "/data.save", &exists);
        if (c.saveWritten) {
            EXPECT_EQ(saveText, "1 12 1.000000 0.000000 0.000000 0.000000\n") << c.name;
        } else {
            EXPECT_EQ(exists ? saveText : "absent", c.saveMode ? "old data.save" : "absent") << c.name;
        }
    }
}

// Written directly, a file that ends up shorter loses the old tail; one
// whose write fails part-way gets its old content back, unless that too
// fails (here the size limit stops it), which the line says.
TEST_F(SafeWriteTest, DirectWriteInAFolderThatTakesNoNewFile) {
    if (!canSaveUnprivileged()) GTEST_SKIP() << "neither an ordinary user nor root able to become nobody";
    buildCubes(2000);  // about 48 kB of C and 82 kB of records
    const struct {
        const char* name;
        size_t oldSize;
        rlim_t fileSizeLimit;
        const char* output;
        bool cWritten, cOld;
    } cases[] = {
        {"shorter than before", 100000, RLIM_INFINITY, "", true, false},
        {"data.c fails", 1000, 4096, "File data.c can not be saved; its old content was put back\n", false, true},
        {"data.save fails", 1000, 60000, "File data.save can not be saved; its old content was put back\n", true,
         false},
        {"data.c fails, and so does putting it back", 10000, 4096,
         "File data.c can not be saved, and its old content could not be put back\n", false, false},
    };
    for (const auto& c : cases) {
        // The old size decides the outcome. 100000 bytes is longer than either new file, so a tail
        // would remain if it were not cut. 1000 bytes fit under the 4096 limit and can be put
        // back; 10000 do not, so restoring fails as well.
        const std::string old(c.oldSize, 'x');
        std::string sub =
            prepareFolder(folder, std::to_string(&c - cases), 0555, {{"data.c", 0644}, {"data.save", 0644}}, old);
        EXPECT_EQ(saveAsUnprivilegedUser(sub, c.fileSizeLimit), c.output) << c.name;
        chmod(sub.c_str(), 0755);
        std::string cText = readFile(sub + "/data.c");
        if (c.cWritten) {
            // The first closing brace on a line of its own must end the file: its position plus
            // the three characters found equals the size. The old content is all x, so a leftover
            // tail would make the file longer.
            EXPECT_EQ(cText.size(), cText.find("\n}\n") + 3) << c.name << ": the old tail is cut off";
        } else if (c.cOld) {
            // In the last row both flags are false: neither write of data.c could finish, so its
            // content is not checked.
            EXPECT_EQ(cText, old) << c.name;
        }
        std::string saveText = readFile(sub + "/data.save");
        if (c.fileSizeLimit == RLIM_INFINITY) {
            // The child saved its copy of the scene, and the parent still holds the same one, so
            // the expected records can be made here.
            EXPECT_EQ(saveText, savedRecords()) << c.name;
        } else {
            // With a limit data.save is old in each row, either because the save stopped at data.c
            // or because the old content was put back.
            EXPECT_EQ(saveText, old) << c.name;
        }
    }
}

TEST_F(SafeWriteTest, FailedPictureKeepsTheOldPictureAndPrintsOneLine) {
    const bool unprivileged = canSaveUnprivileged();
    // In the last row the old picture is the short text "old data.png", which fits under the 4096
    // limit and can therefore be put back.
    const struct {
        const char* name;
        mode_t pictureMode, folderMode;  // 0: no data.png there
        rlim_t fileSizeLimit;
        const char* output;
    } cases[] = {
        {"full disk", 0644, 0755, 4096, "File data.png can not be saved\n"},
        {"unwritable folder", 0, 0555, RLIM_INFINITY, "File data.png can not be saved\n"},
        {"unwritable folder, read-only data.png", 0444, 0555, RLIM_INFINITY, "File data.png can not be saved\n"},
        {"unwritable folder, full disk", 0644, 0555, 4096,
         "File data.png can not be saved; its old content was put back\n"},
    };
    for (const auto& c : cases) {
        if (c.folderMode == 0555 && !unprivileged) continue;  // root writes anyway
        std::string sub =
            prepareFolder(folder, std::to_string(&c - cases), c.folderMode, {{"data.png", c.pictureMode}});
        ChildSave how;
        how.folder = sub;
        // The rows with a 0755 folder fail through the size limit, which binds root as well, so
        // they need no change of user.
        how.unprivileged = c.folderMode == 0555;
        how.fileSizeLimit = c.fileSizeLimit;
        how.save = saveNoisePicture;
        std::string output;
        EXPECT_EQ(saveInChild(how, output), 0) << c.name;
        EXPECT_EQ(output, c.output) << c.name;
        chmod(sub.c_str(), 0755);
        bool exists = false;
        std::string picture = readFile(sub + "/data.png", &exists);
        EXPECT_EQ(exists ? picture : "absent", c.pictureMode ? "old data.png" : "absent") << c.name;
    }
    // Without a limit the same picture is written.
    ChildSave how;
    how.save = saveNoisePicture;
    std::string output;
    EXPECT_EQ(saveInChild(how, output), 0);
    EXPECT_EQ(output, "");
    // Shows that the picture really exceeds 4096 bytes, so the limit in the rows above was enough
    // to stop it.
    EXPECT_GT(readFile("data.png").size(), 4096u);
}

// A save killed while it writes (here by the file-size limit's signal)
// leaves the old files and nothing else.
TEST_F(SafeWriteTest, KilledSaveLeavesNoTemporaryFile) {
    buildCubes(20000);  // about 480 kB of C and 820 kB of records
    writeFile("data.c", "old c");
    writeFile("data.save", "old save");
    // The first limit is below the 480 kB of C, so that child dies while writing data.c. The
    // second lies between 480 kB and 820 kB, so data.c is finished and the child dies while
    // writing data.save.
    for (rlim_t limit : {rlim_t(65536), rlim_t(600000)}) {
        ChildSave how;
        how.fileSizeLimit = limit;
        how.killedByTheLimit = true;
        std::string output;
        EXPECT_EQ(saveInChild(how, output), 128 + SIGXFSZ) << "limit " << limit;
        // data.c is left out here because the second round replaces it; it is checked after the
        // loop.
        EXPECT_EQ(readFile("data.save"), "old save") << "limit " << limit;
        EXPECT_EQ(listing(), "data.c data.save ") << "limit " << limit;
    }
    EXPECT_EQ(readFile("data.c").substr(0, 2), "/*") << "the export was written at the second try";
}

TEST_F(SafeWriteTest, TemporaryFilesOfGoneProcessesAreRemoved) {
    std::string output;
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its process id and would look alive.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string g = std::to_string(gone);
    // The first two names have the full form, a dot, the target, ".tmp-", a process id and a
    // number, with an id whose process is gone; these must disappear. Each of the others breaks
    // one condition: a live process, a number with a letter after it, no number, or a target that
    // this save does not write.
    const std::vector<std::string> left = {
        ".data.save.tmp-" + g + "-0", ".data.c.tmp-" + g + "-17", ".data.c.tmp-1-0",
        ".data.c.tmp-" + g + "-0x",   ".data.c.tmp-" + g,         ".other.tmp-" + g + "-0"};
    for (const std::string& name : left) writeFile(name, "left");
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Process 1 is alive; the other names are not temporary files of ours.
    std::vector<std::string> kept = {".data.c.tmp-1-0",  ".data.c.tmp-" + g + "-0x",
                                     ".data.c.tmp-" + g, ".other.tmp-" + g + "-0",
                                     "data.c",           "data.save"};
    // listing() sorts its names, so the expected ones must be in the same order.
    std::sort(kept.begin(), kept.end());
    std::string expected;
    for (const std::string& name : kept) expected += name + " ";
    EXPECT_EQ(listing(), expected);
}

TEST_F(SafeWriteTest, FilesKeepTheModesOfAPlainSave) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    // 0666 under a umask of 027 leaves 0640, which differs from the result under the common 022,
    // so the test shows that the umask is applied.
    mode_t previous = umask(027);
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(modeOf("data.c"), 0640u) << "new files get 0666 under the umask";
    EXPECT_EQ(modeOf("data.save"), 0640u);

    ASSERT_EQ(chmod("data.c", 0755), 0);
    ASSERT_EQ(chmod("data.save", 0600), 0);
    // The umask is still 027 here. Applied to the overwritten file it would turn 0755 into 0750,
    // so an unchanged mode shows that the old one was kept.
    saveScene();
    // The umask belongs to the whole process and would carry over into later tests.
    umask(previous);
    EXPECT_EQ(modeOf("data.c"), 0755u) << "an overwritten file keeps its mode";
    EXPECT_EQ(modeOf("data.save"), 0600u);
}

TEST_F(SafeWriteTest, OverwrittenFileKeepsItsOwnerWhenRootSaves) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give files away";
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    writeFile("data.save", "old");
    ASSERT_EQ(chown("data.save", NOBODY, NOBODY), 0);
    // A file newly made by root belongs to root, so a save that puts a new file in place of the
    // old one has to hand over both user and group.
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
    // lstat looks at the link itself; stat would follow it and report the regular file behind it,
    // even if the link were intact.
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

// A folder cannot be replaced by or opened as the C file. As data.c comes first, the save ends
// there with one line and data.save is not made.
TEST_F(SafeWriteTest, FolderInPlaceOfDataCStopsTheSave) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    ASSERT_EQ(mkdir("data.c", 0755), 0);
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File data.c can not be saved\n");
    EXPECT_FALSE(fileExists("data.save"));
    EXPECT_EQ(listing(), "data.c ");
}

// The record of exercises done: entries added one after another, written
// as safely as Save's files, and none lost while a write fails.
DoneExercise doneExercise(std::size_t number) {
    // Even numbers count as solved with hints, so entries 1 and 2 cover both wordings.
    return {number,
            "Task " + std::to_string(number),
            number % 2 == 0,
            {"1  Translate (" + std::to_string(number) + ", 0, 0)", "2  Rotate 90 about (0, 1, 0)"}};
}

// The text expected in the record for doneExercise(number); the two must change together. For 2 it
// starts "Exercise 2: Task 2", then "Solved with hints", then the steps indented by two spaces,
// and a blank line closes the entry.
std::string doneEntry(std::size_t number) {
    const std::string n = std::to_string(number);
    return "Exercise " + n + ": Task " + n + "\n" + (number % 2 == 0 ? "Solved with hints\n" : "Solved\n") +
           "  1  Translate (" + n + ", 0, 0)\n  2  Rotate 90 about (0, 1, 0)\n\n";
}

TEST_F(SafeWriteTest, DoneExercisesAreAddedToTheRecord) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(recordDoneExercise(doneExercise(1)));
    EXPECT_TRUE(recordDoneExercise(doneExercise(2)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(readFile("exercises-done.txt"), doneEntry(1) + doneEntry(2));
    EXPECT_EQ(listing(), "exercises-done.txt ");
    // Nothing waits for a later write, since both entries reached the file.
    EXPECT_EQ(unwrittenDoneExercises(), 0u);
}

// Runs `record` in a child as the program would, with writes beyond
// `fileSizeLimit` failing as on a full disk until the body raises it.
int recordInChild(rlim_t fileSizeLimit, bool unprivileged, const std::function<void()>& record, std::string& output) {
    return runInChild(
        [&] {
            signal(SIGXFSZ, SIG_IGN);
            // Lowers the soft limit and leaves the hard one unlimited, so that raiseFileSizeLimit
            // can lift it again within the same child, even without root.
            struct rlimit r = {fileSizeLimit, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) return 99;
            if (unprivileged && geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
                return 98;
            record();
            return 0;
        },
        output);
}

void raiseFileSizeLimit() {
    struct rlimit r = {RLIM_INFINITY, RLIM_INFINITY};
    // Ends the child at once with a status that the parent's check reports.
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(99);
}

TEST_F(SafeWriteTest, DoneExercisesSurviveAFullDisk) {
    // 3001 bytes with the line end, so a limit of 3010 leaves 9 bytes, too few even for the first
    // line of an entry.
    const std::string old = std::string(3000, 'x') + "\n";
    writeFile("exercises-done.txt", old);
    std::string output;
    // Room for the old record and a few bytes more.
    ASSERT_EQ(recordInChild(
                  3010, false,
                  [] {
                      // Each check has its own exit status, so a failure in the child names the
                      // step that went wrong. The steps share one process because the entries that
                      // wait must last from one call to the next.
                      if (recordDoneExercise(doneExercise(1))) _exit(90);
                      if (readFile("exercises-done.txt").size() != 3001) _exit(91);
                      // The second failure must keep the first entry waiting too, which makes two.
                      if (recordDoneExercise(doneExercise(2)) || unwrittenDoneExercises() != 2) _exit(92);
                      raiseFileSizeLimit();
                      // With the limit gone, one call writes the two waiting entries and its own,
                      // in the order they were solved.
                      if (!recordDoneExercise(doneExercise(3)) || unwrittenDoneExercises() != 0) _exit(93);
                  },
                  output),
              0);
    // One line for each of the two failed calls; the third, which succeeds, prints nothing.
    EXPECT_EQ(output, "File exercises-done.txt can not be saved\nFile exercises-done.txt can not be saved\n");
    EXPECT_EQ(readFile("exercises-done.txt"), old + doneEntry(1) + doneEntry(2) + doneEntry(3));
    EXPECT_EQ(listing(), "exercises-done.txt ");
}

TEST_F(SafeWriteTest, DoneExercisesInAReadOnlyFolder) {
    if (!canSaveUnprivileged()) GTEST_SKIP() << "neither an ordinary user nor root able to become nobody";
    // An existing record is written directly, as Save's files are.
    const std::string kept = prepareFolder(folder, "kept", 0555, {{"exercises-done.txt", 0644}});
    std::string output;
    ASSERT_EQ(recordInChild(
                  RLIM_INFINITY, true,
                  [&] {
                      if (chdir(kept.c_str()) != 0) _exit(97);
                      recordDoneExercise(doneExercise(1));
                  },
                  output),
              0);
    EXPECT_EQ(output, "");
    // The old text has no line end, so the first entry follows directly after it.
    EXPECT_EQ(readFile(kept + "/exercises-done.txt"), "old exercises-done.txt" + doneEntry(1));

    // A new one cannot be made there: the entry waits until the folder
    // takes it.
    const std::string none = prepareFolder(folder, "none", 0555, {});
    ASSERT_EQ(recordInChild(
                  RLIM_INFINITY, true,
                  [&] {
                      if (chdir(none.c_str()) != 0) _exit(97);
                      if (recordDoneExercise(doneExercise(1))) _exit(90);
                      // The failed attempt must not leave an empty file behind.
                      if (access("exercises-done.txt", F_OK) == 0) _exit(91);
                      // The child owns the folder, so it may give itself the right to write there,
                      // and the next call can then create the file.
                      if (chmod(".", 0755) != 0) _exit(92);
                      if (!recordDoneExercise(doneExercise(2))) _exit(93);
                  },
                  output),
              0);
    EXPECT_EQ(output, "File exercises-done.txt can not be saved\n");
    // The entry that had to wait comes before the one whose call wrote them both.
    EXPECT_EQ(readFile(none + "/exercises-done.txt"), doneEntry(1) + doneEntry(2));
}

}  // namespace
