#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "exercises/exercises.h"
#include "persistence_fixture.h"

namespace {

using ExerciseFileTest = PersistenceTest;

std::vector<std::string> describe(const Exercise& e) {
    std::vector<std::string> out{e.task};
    char text[160];
    const Primitive& s = e.solid;
    std::snprintf(text, sizeof text, "%d %g %g %g %g", s.type, s.param1, s.param2, s.param3, s.param4);
    out.push_back(text);
    for (const Transformation& t : s.transformations) {
        std::snprintf(text, sizeof text, "%d %g (%g, %g, %g)", t.type, t.angle, t.x, t.y, t.z);
        out.push_back(text);
    }
    return out;
}

// What a failed read must leave as it was.
std::vector<Exercise> sentinel() { return {{"kept", Primitive(0, CUBE, 1, 0, 0, 0)}}; }

// Read from the working folder as start-up reads it, with what it prints.
bool readTeachersFile(std::vector<Exercise>& out, std::string& printed) {
    testing::internal::CaptureStdout();
    const bool read = readExercisesFile(out);
    printed = testing::internal::GetCapturedStdout();
    return read;
}

// A teacher saves a solved scene and writes a task line above its records.
TEST_F(ExerciseFileTest, TaskLinesAndTheRecordsOfASave) {
    scene.createPrimitive(CONE, 1, 2, 10, 12);
    scene.addTransformation(ROTATE, 1, 0, 0, 90);
    scene.addTransformation(TRANSLATE, 0, 4, 0.5f, 0);
    saveScene();
    const std::string saved = readFile("data.save");
    writeFile("exercises.txt", "  Stand the cone on its tip  \n" + saved +
                                   "\n\t\n\x01\x7f \x02\nSecond,\x01 with CR LF\r\n1 9 2 0 0 0\r\n2 3 0 1 2 3\r\n"
                                   "Third, with records over two lines\n1 15 0 0\n0 0 2 1 0 -1 0 0\n");
    std::vector<Exercise> read;
    std::string printed;
    ASSERT_TRUE(readTeachersFile(read, printed));
    EXPECT_EQ(printed, "");
    ASSERT_EQ(read.size(), 3u);
    // Newest first, as the scene holds them.
    EXPECT_EQ(describe(read[0]), (std::vector<std::string>{"Stand the cone on its tip", "10 1 2 10 12",
                                                           "1 0 (0, 4, 0.5)", "2 90 (1, 0, 0)"}));
    EXPECT_EQ(describe(read[1]), (std::vector<std::string>{"Second,  with CR LF", "9 2 0 0 0", "3 0 (1, 2, 3)"}));
    EXPECT_EQ(describe(read[2]),
              (std::vector<std::string>{"Third, with records over two lines", "15 0 0 0 0", "1 0 (-1, 0, 0)"}));
}

TEST_F(ExerciseFileTest, DamagedFilesNameTheLineAndKeepWhatWasThere) {
    const std::string longTask = std::string(121, 'x');
    std::string umlauts;
    for (int i = 0; i < 121; i++) umlauts += "\xc3\xbc";
    const struct {
        const char* name;
        std::string file;
        unsigned long line;
    } cases[] = {
        {"records before any task", "1 8 1 10 10 0\nTask\n1 8 1 10 10 0\n", 1},
        {"a task without records", "Task one\nTask two\n1 8 1 10 10 0\n", 1},
        {"the last task without records", "Task\n1 8 1 10 10 0\n\nTask two\n\n", 4},
        {"a word that is no number", "Task\n1 8 1 10 x 0\n", 2},
        {"a record cut short", "Task\n1 8 1 10 10 0\n2 1 0 1\n", 3},
        {"a second solid", "Task\n1 8 1 10 10 0\n1 9 1 0 0 0\n", 3},
        {"a transformation before the solid", "Task\n2 1 0 1 0 0\n1 8 1 10 10 0\n", 2},
        {"an unknown tag", "Task\n1 8 1 10 10 0\n3 1 0 0 0 0\n", 3},
        {"a transformation Do cannot do", "Task\n1 8 1 10 10 0\n2 4 0 1 1 1\n", 3},
        {"an unknown solid", "Task\n1 7 1 0 0 0\n", 2},
        {"a solid freeglut cannot draw", "Task\n1 8 1 -5 10 0\n", 2},
        {"a task of 121 characters", longTask + "\n1 8 1 10 10 0\n", 1},
        {"a task of 121 two-byte characters", umlauts + "\n1 8 1 10 10 0\n", 1},
        {"a line of 2000 characters", "Task\n1 8 1 10 10 0" + std::string(2000, ' ') + "\n", 2},
        {"CR LF lines", "Task\r\n1 8 1 10 10 0\r\n\r\n2 1 0 a 0 0\r\n", 4},
        {"CR lines", "Task\r1 8 1 10 10 0\r2 1 x\r", 3},
        {"a task that begins with a digit", "Task\n1 8 1 10 10 0\n3 steps\n1 8 1 10 10 0\n", 3},
    };
    for (const auto& c : cases) {
        writeFile("exercises.txt", c.file);
        std::vector<Exercise> read = sentinel();
        std::string printed;
        EXPECT_FALSE(readTeachersFile(read, printed)) << c.name;
        EXPECT_EQ(printed,
                  "File exercises.txt is damaged at line " + std::to_string(c.line) + "; the built-in exercises stay\n")
            << c.name;
        ASSERT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(read[0].task, "kept") << c.name;
    }
}

TEST_F(ExerciseFileTest, TasksUpTo120Characters) {
    std::string umlauts;
    for (int i = 0; i < 120; i++) umlauts += "\xc3\xbc";
    writeFile("exercises.txt", std::string(120, 'x') + "\n1 8 1 10 10 0\n" + umlauts + "\n1 8 1 10 10 0\n");
    std::vector<Exercise> read;
    std::string printed;
    EXPECT_TRUE(readTeachersFile(read, printed)) << printed;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].task, umlauts);
}

TEST_F(ExerciseFileTest, NoFileIsQuietAndOtherFailuresSayWhy) {
    std::vector<Exercise> read = sentinel();
    std::string printed;
    EXPECT_FALSE(readTeachersFile(read, printed));
    EXPECT_EQ(printed, "") << "without exercises.txt the built-in set is used quietly";

    const struct {
        const char* name;
        int (*make)();
        const char* line;
    } cases[] = {
        {"an empty file", [] { return creat("exercises.txt", 0644) < 0 ? -1 : 0; }, "holds no exercise"},
        {"blank lines",
         [] {
             writeFile("exercises.txt", "\n  \n\t\r\n");
             return 0;
         },
         "holds no exercise"},
        {"a folder", [] { return mkdir("exercises.txt", 0755); }, "can not be read"},
        {"a link to /dev/zero", [] { return symlink("/dev/zero", "exercises.txt"); }, "can not be read"},
        {"a fifo", [] { return mkfifo("exercises.txt", 0644); }, "can not be read"},
        {"a file nobody may read",
         [] {
             writeFile("exercises.txt", "Task\n1 8 1 10 10 0\n");
             return chmod("exercises.txt", 0);
         },
         "can not be read"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.make(), 0) << c.name;
        // Root reads whatever the mode says.
        if (geteuid() == 0 && std::string(c.name) == "a file nobody may read") {
            remove("exercises.txt");
            continue;
        }
        EXPECT_FALSE(readTeachersFile(read, printed)) << c.name;
        EXPECT_EQ(printed, std::string("File exercises.txt ") + c.line + "; the built-in exercises stay\n") << c.name;
        ASSERT_EQ(read.size(), 1u) << c.name;
        ASSERT_EQ(remove("exercises.txt"), 0) << c.name;
    }
}

TEST_F(ExerciseFileTest, TextsInTheSameFormat) {
    std::vector<Exercise> read;
    unsigned long line = 99;
    EXPECT_TRUE(readExercisesText("Task\n1 12 1 0 0 0\n2 3 0 -1 1 1\n", read, line));
    EXPECT_EQ(line, 0u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(readExercisesText("Task\n1 12 1 0 0 0\nTask\n", read, line));
    EXPECT_EQ(line, 3u);
    EXPECT_FALSE(readExercisesText("", read, line));
    EXPECT_EQ(line, 0u);
    EXPECT_EQ(read.size(), 1u);
}

}  // namespace
