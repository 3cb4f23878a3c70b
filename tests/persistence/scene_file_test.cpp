/*
 * Scenes go both ways through data.save here: what saveScene writes is compared byte for byte, and
 * text loaded from the file must either rebuild the scene or be refused as a whole. A record is
 * six numbers. Tag 1 starts a primitive with a code and four parameters, and tag 2 gives the
 * primitive before it a transformation with a code, an angle and x, y, z. The tests share the
 * fixture's `scene`, which loading replaces on success and must leave untouched on failure.
 * Success prints nothing and a refusal prints one exact message, so the captured output is checked
 * as well as the files.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <cfloat>

#include "persistence_fixture.h"

namespace {

using SceneFileTest = PersistenceTest;

// The angle stands before x, y, z in a record, while addTransformation takes it last:
// addTransformation(ROTATE, 0, 1, 0, 45) becomes "2 2 45.000000 0.000000 1.000000 0.000000". A
// translation has no use for the angle but still writes it, as 0, to keep six numbers.
const char* const EXAMPLE =
    "1 8 1.500000 20.000000 16.000000 0.000000\n"
    "2 1 0.000000 2.000000 0.000000 -1.000000\n"
    "2 2 45.000000 0.000000 1.000000 0.000000\n"
    "1 11 0.500000 2.000000 10.000000 24.600000\n";

// Fails the test if saving prints anything. The check is an EXPECT because gtest's ASSERT macros
// return without a value and can't be used in a function that returns a string.
std::string saveAndRead() {
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    return PersistenceTest::readFile("data.save");
}

TEST_F(SceneFileTest, ExampleSceneByteForByte) {
    scene.createPrimitive(SPHERE, 1.5f, 20, 16, 0);
    scene.addTransformation(TRANSLATE, 2, 0, -1, 0);
    scene.addTransformation(ROTATE, 0, 1, 0, 45);
    scene.createPrimitive(TORUS, 0.5f, 2, 10, 24.6f);
    EXPECT_EQ(saveAndRead(), EXAMPLE);
    EXPECT_TRUE(fileExists("data.c"));
    EXPECT_EQ(listing(), "data.c data.save ") << "no temporary file is left behind";
}

TEST_F(SceneFileTest, RecordsInOrderOfApplicationWithSixDecimals) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    EXPECT_EQ(saveAndRead(), "1 9 1.000000 0.000000 0.000000 0.000000\n");

    scene.addTransformation(TRANSLATE, 1, 2, 3, 0);
    scene.addTransformation(ROTATE, 0, 0, 1, 30);
    // 0.0000004 is less than half of the sixth decimal, so it is written as 0.000000, and its
    // negative keeps the sign as -0.000000. 1234567.125 needs 24 significant bits, just what a
    // float holds, so its decimals come out exact.
    scene.addTransformation(SCALE, 0.0000004f, -0.0000004f, 1234567.125f, 0);
    EXPECT_EQ(saveAndRead(),
              "1 9 1.000000 0.000000 0.000000 0.000000\n"
              "2 1 0.000000 1.000000 2.000000 3.000000\n"
              "2 2 30.000000 0.000000 0.000000 1.000000\n"
              "2 3 0.000000 0.000000 -0.000000 1234567.125000\n");
}

TEST_F(SceneFileTest, EmptySceneSavesNothing) {
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No data to be saved\n");
    EXPECT_EQ(listing(), "");

    // Files of an earlier save must survive an empty one: it may neither truncate nor delete them.
    writeFile("data.c", "old c");
    writeFile("data.save", "old save");
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No data to be saved\n");
    EXPECT_EQ(readFile("data.c"), "old c");
    EXPECT_EQ(readFile("data.save"), "old save");
}

TEST_F(SceneFileTest, LoadRebuildsListsAndContinuesIds) {
    // getNextId tells the next id without using it up: the three cubes take first to first + 2,
    // and the loaded primitives continue with first + 3 and first + 4.
    int first = scene.getNextId();
    for (int i = 0; i < 3; i++) scene.createPrimitive(CUBE, 1, 0, 0, 0);
    ASSERT_TRUE(loadText(EXAMPLE));
    ASSERT_EQ(scene.size(), 2u);
    const Primitive& sphere = *scene.begin();
    const Primitive& torus = *std::next(scene.begin());
    EXPECT_EQ(sphere.id, first + 3);
    EXPECT_EQ(torus.id, first + 4);
    EXPECT_EQ(scene.currentPrimitive(), &torus) << "the file's last primitive is current";
    EXPECT_EQ(sphere.type, SPHERE);
    EXPECT_EQ(sphere.param1, 1.5f);
    ASSERT_EQ(sphere.transformations.size(), 2u);
    // The list in memory runs from newest to oldest, the reverse of the file, so the file's second
    // transformation is at the front.
    const Transformation& newest = sphere.transformations.front();
    EXPECT_EQ(newest.type, ROTATE);
    EXPECT_EQ(newest.angle, 45);
    EXPECT_EQ(newest.y, 1);
    const Transformation& oldest = sphere.transformations.back();
    EXPECT_EQ(oldest.type, TRANSLATE);
    EXPECT_EQ(oldest.x, 2);
    EXPECT_EQ(oldest.z, -1);
    EXPECT_EQ(torus.param4, 24.6f);
    EXPECT_TRUE(torus.transformations.empty());

    // The first load used ids up to first + 4, so the sphere now gets first + 5. It is again the
    // first in the list, since loading replaces the scene instead of adding to it.
    ASSERT_TRUE(loadText(EXAMPLE));
    EXPECT_EQ(scene.begin()->id, first + 5) << "loading again hands out new ids";
}

// Files that differ from what Save writes only in ways the format allows.
TEST_F(SceneFileTest, TolerantReading) {
    const struct {
        const char* name;
        // Any white space separates numbers, and line ends mean nothing more than that. A record
        // with an unknown tag is dropped but still uses up its six numbers: after "0 1 2 3 4 5"
        // the next record starts at the seventh. Leading zeros don't make a number octal, so 0009
        // is 9, and 1e-50, too small for a float, becomes 0 with its sign kept.
        const char* file;
        const char* loaded;  // the scene saved again
    } cases[] = {
        {"one record over lines", "1 8\n1.5\n\n20 16\t0\n", "1 8 1.500000 20.000000 16.000000 0.000000\n"},
        {"two records on a line", "1 9 1 0 0 0 2 3 2 2 2 0\n",
         "1 9 1.000000 0.000000 0.000000 0.000000\n2 3 2.000000 2.000000 2.000000 0.000000\n"},
        {"CR LF", "1 9 1.000000 0.000000 0.000000 0.000000\r\n2 1 0 1 2 3\r\n",
         "1 9 1.000000 0.000000 0.000000 0.000000\n2 1 0.000000 1.000000 2.000000 3.000000\n"},
        {"no final line end", "1 12 2 0 0 0", "1 12 2.000000 0.000000 0.000000 0.000000\n"},
        {"transformation before any primitive", "2 1 0 5 5 5\n1 9 1 0 0 0\n",
         "1 9 1.000000 0.000000 0.000000 0.000000\n"},
        {"unknown tags", "0 1 2 3 4 5\n1 9 1 0 0 0\n3 1 0 5 5 5\n-7 2 0 0 0 0\n",
         "1 9 1.000000 0.000000 0.000000 0.000000\n"},
        {"unknown codes kept", "1 99 1 2 3 4\n2 -5 1 2 3 4\n",
         "1 99 1.000000 2.000000 3.000000 4.000000\n2 -5 1.000000 2.000000 3.000000 4.000000\n"},
        {"number forms", "+1 0009 .5 5. -1e2 +2.5E-1\n", "1 9 0.500000 5.000000 -100.000000 0.250000\n"},
        {"32-bit limits", "1 2147483647 0 0 0 0\n1 -2147483648 0 0 0 0\n",
         "1 2147483647 0.000000 0.000000 0.000000 0.000000\n1 -2147483648 0.000000 0.000000 0.000000 0.000000\n"},
        {"largest float, and too small to matter",
         "1 9 340282346638528859811704183484516925440.000000 1e-50 -1e-50 0\n",
         "1 9 340282346638528859811704183484516925440.000000 0.000000 -0.000000 0.000000\n"},
        {"white space around", " \t\r\n\n1 9 1 0 0 0 \n\n\f\v", "1 9 1.000000 0.000000 0.000000 0.000000\n"},
    };
    for (const auto& c : cases) {
        scene.clear();
        // The teapot must be gone after the load; if the file were added to the scene, its record
        // would show up in the comparison.
        scene.createPrimitive(TEAPOT, 1, 0, 0, 0);
        ASSERT_TRUE(loadText(c.file)) << c.name;
        EXPECT_EQ(savedRecords(), c.loaded) << c.name;
    }
}

TEST_F(SceneFileTest, FileWithoutPrimitivesLoadsAsEmptyScene) {
    // No records, blank lines, and records that are all dropped: a transformation without a
    // primitive and an unknown tag. These count as a successful load, so the cube has to go and no
    // message may appear.
    for (const char* file : {"", "\n\n", "2 1 0 1 1 1\n5 1 1 1 1 1\n"}) {
        scene.createPrimitive(CUBE, 1, 0, 0, 0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(loadText(file));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(scene.empty());
        EXPECT_EQ(scene.currentPrimitive(), nullptr);
    }
}

// A file that is not a sequence of six-number records changes nothing and
// says where it went wrong.
TEST_F(SceneFileTest, DamagedFilesLeaveTheSceneAlone) {
    const struct {
        const char* name;
        // A std::string, since a C string would end at the NUL byte: that case gives its length,
        // 13, as 11 characters, the LF and the NUL. The tag 4294967297 is 2^32 + 1, which would
        // wrap round to the valid tag 1 if it were cut to 32 bits.
        std::string file;
        int line;
    } cases[] = {
        {"text", "1 9 1 0 0 0\n1 8 one 2 3 4\n", 2},
        {"text after the records", "1 9 1 0 0 0\nend\n", 2},
        {"cut short", "1 9 1 0 0 0\n\n1 8 1 2", 3},
        {"cut short over lines", "1 9 1 0 0 0\n1 8\n1\n2\n", 2},
        {"float overflow", "1 9 1e39 0 0 0\n", 1},
        {"double overflow", "1 9 1 0 0 -1e400\n", 1},
        {"inf", "1 9 1 0 0 0\n2 1 0 inf 0 0\n", 2},
        {"nan", "1 9 nan 0 0 0\n", 1},
        {"tag beyond 32 bits", "4294967297 9 1 0 0 0\n", 1},
        {"code beyond 32 bits", "1 2147483648 1 0 0 0\n", 1},
        {"code below 32 bits", "1 -2147483649 1 0 0 0\n", 1},
        {"float in an integer field", "1.0 9 1 0 0 0\n", 1},
        {"hexadecimal", "1 9 0x10 0 0 0\n", 1},
        {"decimal comma", "1 9 1,5 0 0 0\n", 1},
        {"numbers run together", "1 9 1.5-2 0 0\n", 1},
        {"exponent without digits", "1 9 1e 0 0 0\n", 1},
        {"a lone sign", "1 9 - 0 0 0\n", 1},
        {"a lone point", "1 9 . 0 0 0\n", 1},
        {"NUL byte", std::string("1 9 1 0 0 0\n\0", 13), 2},
        {"endless digits", "1 9 " + std::string(100000, '1') + " 0 0 0\n", 1},
        // LF, CR and CR LF each end one line, also a CR LF split across reads.
        {"CR line ends", "1 9 1 0 0 0\r\r1 9 x", 3},
        {"CR LF line ends", "1 9 1 0 0 0\r\n\r\n1 9 x", 3},
        {"mixed line ends", "1 9 1 0 0 0\n\r\r\n1 9 x", 4},
        {"CR LF across reads", std::string(65535, ' ') + "\r\n1 9 x", 2},
    };
    for (const auto& c : cases) {
        scene.clear();
        scene.createPrimitive(CONE, 1, 2, 3, 4);
        scene.addTransformation(ROTATE, 1, 0, 0, 30);
        scene.createPrimitive(CUBE, 1, 0, 0, 0);
        // Selects the cone, so that the current primitive is not simply the last one created,
        // which is what a load would leave.
        scene.selectById(scene.begin()->id);
        std::string before = sceneState();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(loadText(c.file)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "File data.save is damaged at line " + std::to_string(c.line) + "; nothing was loaded\n")
            << c.name;
        EXPECT_EQ(sceneState(), before) << c.name;
    }
}

// Only a regular file is read: a device may read as empty or never end.
TEST_F(SceneFileTest, WhatIsNotARegularFileLeavesTheSceneAlone) {
    const struct {
        const char* name;
        // Puts something other than a regular file under the name data.save and returns 0 on
        // success, as mkdir and symlink do.
        int (*make)();
    } cases[] = {
        {"folder", [] { return mkdir("data.save", 0755); }},
        {"link to /dev/null", [] { return symlink("/dev/null", "data.save"); }},
        {"link to /dev/zero", [] { return symlink("/dev/zero", "data.save"); }},
    };
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    std::string before = sceneState();
    for (const auto& c : cases) {
        ASSERT_EQ(c.make(), 0) << c.name;
        // Opening must succeed even for a folder, so that the refusal comes from loadScene and
        // carries its message.
        FILE* in = openSceneFile();
        ASSERT_NE(in, nullptr) << c.name;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(loadScene(in)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "File data.save can not be read; nothing was loaded\n")
            << c.name;
        EXPECT_EQ(sceneState(), before) << c.name;
        // Frees the name for the next case, whose mkdir or symlink would fail if it were taken.
        // remove deletes an empty folder too, and a link itself rather than its target.
        ASSERT_EQ(remove("data.save"), 0);
    }
}

// Lets the address space of this process grow by `budget` bytes at most.
bool limitAddressSpaceGrowth(rlim_t budget) {
    unsigned long pages = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (!statm) return false;
    bool read = fscanf(statm, "%lu", &pages) == 1;
    fclose(statm);
    // The first number in statm is the size of the process in pages, and RLIMIT_AS bounds the
    // whole address space, so the budget goes on top of what is in use: 5000 pages of 4096 bytes
    // and 16 MiB give 37257216. The bound is the soft limit, and it holds for the process from
    // then on.
    struct rlimit r = {pages * sysconf(_SC_PAGESIZE) + budget, RLIM_INFINITY};
    return read && setrlimit(RLIMIT_AS, &r) == 0;
}

TEST_F(SceneFileTest, RunningOutOfMemoryLeavesTheSceneAlone) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's own allocator runs out first under an address-space limit";
#endif
    std::string file;
    // A million records of 12 bytes make a file of 12 MB. As six 4-byte numbers each they take 24
    // MB, which is more than the smaller budget and less than the larger one.
    for (int i = 0; i < 1000000; i++) file += "1 9 1 0 0 0\n";
    writeFile("data.save", file);
    scene.createPrimitive(CONE, 1, 2, 3, 4);
    scene.addTransformation(ROTATE, 1, 0, 0, 30);
    const std::string before = sceneState();
    // Short of memory while reading the records, and while building the
    // scene from them.
    for (rlim_t budget : {rlim_t(16) << 20, rlim_t(64) << 20}) {
        std::string output;
        // The limit is set in a child process, as it would otherwise stay in force for the tests
        // that follow. Status 99 means the set-up failed, 1 that the file loaded or the scene
        // changed, and 0 that the refusal was complete.
        int status = runInChild(
            [&before, budget] {
                FILE* in = fopen("data.save", "r");
                if (!in || !limitAddressSpaceGrowth(budget)) return 99;
                bool loaded = loadScene(in);
                return !loaded && sceneState() == before ? 0 : 1;
            },
            output);
        EXPECT_EQ(status, 0) << "budget " << budget;
        EXPECT_EQ(output, "File data.save does not fit in memory; nothing was loaded\n") << "budget " << budget;
    }
}

TEST_F(SceneFileTest, AllTypesRoundTripToTheSameBytes) {
    for (const Solid& solid : SOLIDS) {
        const int type = solid.code;
        // Adding the code gives each solid a different first parameter, so records that change
        // places can't go unnoticed.
        scene.createPrimitive(type, 1.25f + type, 12.9f, -3.000001f, 0.1f);
        scene.addTransformation(TRANSLATE, 1.5f, -2.25f, 1e-7f, 0);
        scene.addTransformation(ROTATE, 0.577f, 0.577f, 0.577f, 123.456789f);
        scene.addTransformation(SCALE, 2, 0.333333f, 98765.4321f, 0);
    }
    // FLT_MAX is written with all its 39 digits and must not be taken for an overflow when read
    // back. FLT_MIN is written as 0.000000, and -0.0f has to keep its sign.
    scene.createPrimitive(SPHERE, FLT_MAX, -FLT_MAX, FLT_MIN, -0.0f);
    std::string first = saveAndRead();
    std::string firstExport = readFile("data.c");
    FILE* in = fopen("data.save", "r");
    ASSERT_NE(in, nullptr);
    ASSERT_TRUE(loadScene(in));
    EXPECT_EQ(scene.size(), SOLIDS.size() + 1);
    // The texts are compared, not the floats, because six decimals lose some of the value: 1e-7 is
    // saved as 0.000000, loads as 0 and is saved the same way again. Both files were read into
    // strings before this save overwrites them.
    EXPECT_EQ(saveAndRead(), first);
    EXPECT_EQ(readFile("data.c"), firstExport);
}

}  // namespace
