/*
 * Checks how a teacher's exercises.txt becomes exercises, and how it is refused. Most tests write
 * the file into the working folder, call the reader and compare the exercises it gives with the
 * text it prints. A good file gives its exercises and prints nothing. A refused one must return
 * false, say why, and leave the caller's vector untouched, which the tests show by filling it with
 * a known exercise first. The last test hands text straight to the parser, without a file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "exercises/exercises.h"
#include "persistence_fixture.h"

namespace {

using ExerciseFileTest = PersistenceTest;

// Flattens an exercise into strings, so that one EXPECT_EQ compares it whole and a failure prints
// readable text. The order is the task, the solid, then one string for each transformation as
// stored. A translation by (0, 4, 0.5) becomes "1 0 (0, 4, 0.5)": type, angle, then x, y, z.
std::vector<std::string> describe(const Exercise& e) {
    std::vector<std::string> out{e.task};
    char text[160];
    const Primitive& s = e.solid;
    // %g drops trailing zeros and keeps six significant digits, so a float 1.5 reads "1.5" and 10
    // reads "10" in the expected strings.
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
    // The capture has to end before the result is returned, or the output of later assertions
    // would be swallowed too; hence the result waits in a local.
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
    // The first task has spaces around it that must be trimmed. A line of control bytes and blanks
    // counts as empty, not as a task, while a control byte inside a task turns into a space, which
    // gives "Second," two spaces before "with". The third task's numbers run on across the line
    // end: six make the solid "1 15 0 0 0 0", the next six the move "2 1 0 -1 0 0".
    writeFile("exercises.txt", "  Stand the cone on its tip  \n" + saved +
                                   "\n\t\n\x01\x7f \x02\nSecond,\x01 with CR LF\r\n1 9 2 0 0 0\r\n2 3 0 1 2 3\r\n"
                                   "Third, with records over two lines\n1 15 0 0\n0 0 2 1 0 -1 0 0\n");
    std::vector<Exercise> read;
    std::string printed;
    ASSERT_TRUE(readTeachersFile(read, printed));
    EXPECT_EQ(printed, "");
    // Stops here on a wrong count, because the lines below index the vector.
    ASSERT_EQ(read.size(), 3u);
    // Newest first, as the scene holds them.
    EXPECT_EQ(describe(read[0]), (std::vector<std::string>{"Stand the cone on its tip", "10 1 2 10 12",
                                                           "1 0 (0, 4, 0.5)", "2 90 (1, 0, 0)"}));
    // A transformation's record is tag, type, angle, x, y, z, so "2 3 0 1 2 3" is a scale with
    // angle 0 by (1, 2, 3).
    EXPECT_EQ(describe(read[1]), (std::vector<std::string>{"Second,  with CR LF", "9 2 0 0 0", "3 0 (1, 2, 3)"}));
    EXPECT_EQ(describe(read[2]),
              (std::vector<std::string>{"Third, with records over two lines", "15 0 0 0 0", "1 0 (-1, 0, 0)"}));
}

TEST_F(ExerciseFileTest, DamagedFilesNameTheLineAndWhyAndKeepWhatWasThere) {
    const std::string longTask = std::string(241, 'x');
    std::string umlauts;
    // 241 characters but 482 bytes. The limit of 240 is in characters; its other side, 240 of
    // these accepted, is in HandWrittenFiles.
    for (int i = 0; i < 241; i++) umlauts += "\xc3\xbc";
    const std::string noSolid = "the task has no solid on the lines after it";
    const struct {
        const char* name;
        std::string file;
        unsigned long line;
        std::string reason;
    } cases[] = {
        {"a solid before any task", "# comment\n1 8 1 10 10 0\nTask\n1 8 1 10 10 0\n", 2,
         "a solid comes before any task"},
        {"a transformation before any task", "2 1 0 1 0 0\nTask\n1 8 1 10 10 0\n", 1, "a record comes before any task"},
        {"a task without records", "Task one\nTask two\n1 8 1 10 10 0\n", 1, noSolid},
        {"the last task without records", "Task\n1 8 1 10 10 0\n\nTask two\n\n# end\n", 4, noSolid},
        {"a word that is no number", "Task\n1 8 1 10 x 0\n", 1,
         noSolid + " (line 2 is read as a task: \"x\" is not a number)"},
        {"a record cut short", "Task\n1 8 1 10 10 0\n2 1 0 1\n", 3, "the record is cut short: a record is six numbers"},
        {"a type that is no whole number", "Task\n1 8,5 1 10 10 0\n", 2, "\"8.5\" is not a whole number of 32 bits"},
        {"a number beyond a float", "Task\n1 8 1e39 10 10 0\n", 2, "\"1e39\" is not a finite 32-bit number"},
        {"a second solid", "Task\n1 8 1 10 10 0\n1 9 1 0 0 0\n", 3, "a second solid: each task has one"},
        {"a transformation before the solid", "Task\n2 1 0 1 0 0\n1 8 1 10 10 0\n", 2,
         "a transformation comes before the task's solid"},
        {"an unknown tag", "Task\n1 8 1 10 10 0\n3 1 0 0 0 0\n", 3,
         "it starts with 3: a solid's record starts with 1, a transformation's with 2"},
        {"a transformation Do cannot do", "Task\n1 8 1 10 10 0\n2 4 0 1 1 1\n", 3,
         "no transformation has the type 4 (1 Translate, 2 Rotate, 3 Scale)"},
        {"an unknown solid", "Task\n1 7 1 0 0 0\n", 2, "no solid has the type 7 (the types are 8 to 16)"},
        {"a solid freeglut cannot draw", "Task\n1 8 1 -5 10 0\n", 2, "freeglut can not draw a Sphere of these counts"},
        {"a task of 241 characters", longTask + "\n1 8 1 10 10 0\n", 1, "the task is longer than 240 characters"},
        {"a task of 241 two-byte characters", umlauts + "\n1 8 1 10 10 0\n", 1,
         "the task is longer than 240 characters"},
        {"a line of 2000 characters", "Task\n1 8 1 10 10 0" + std::string(2000, ' ') + "\n", 2,
         "the line is longer than 1024 bytes"},
        {"CR LF lines", "Task\r\n1 8 1 10 10 0\r\n\r\nTask two\r\n", 4, noSolid},
        {"CR lines", "Task\r1 8 1 10 10 0\r2 1 x\r", 3,
         "\"x\" is not a number, so the line is a task, and no solid follows it"},
    };
    for (const auto& c : cases) {
        writeFile("exercises.txt", c.file);
        // Filled anew for each case, so that a vector changed by one case can't hide or cause a
        // failure in the next.
        std::vector<Exercise> read = sentinel();
        std::string printed;
        EXPECT_FALSE(readTeachersFile(read, printed)) << c.name;
        // The quiet reader hands back exactly this text; the printing one adds that the built-in
        // exercises stay. Both read the same file, so they must agree on line and reason.
        const std::string why = "exercises.txt line " + std::to_string(c.line) + ": " + c.reason;
        EXPECT_EQ(printed, why + "; the built-in exercises stay\n") << c.name;
        std::string refusal;
        EXPECT_FALSE(readExercisesFileQuietly(read, refusal)) << c.name;
        EXPECT_EQ(refusal, why) << c.name;
        ASSERT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(read[0].task, "kept") << c.name;
    }
}

// What a teacher writes by hand: comments, commas, tasks that start with a
// digit or a sign, any language.
TEST_F(ExerciseFileTest, HandWrittenFiles) {
    std::string umlauts;
    for (int i = 0; i < 240; i++) umlauts += "\xc3\xbc";
    // The byte order mark must be skipped for the first line to count as a comment. "3 steps: ..."
    // and "-Z is up: ..." start like numbers yet are tasks, since not every word in them is a
    // number.
    writeFile("exercises.txt",
              "\xef\xbb\xbf# Week 3: turns\n"
              "3 steps: move the sphere to (1,5, 0, 0)\n"
              "  # the solid, then its move\n"
              "1 8 1,5 10 10 0\n"
              "2 1 0 1,5 0 -0,25\n"
              "\n"
              "-Z is up: \xce\x94\xce\xb5\xce\xbb\xcf\x84\xce\xb1 \xd0\x96 \xe2\x82\xac \xe4\xb8\xad\n"
              "1 9 2 0 0 0\n" +
                  umlauts + "\n1 12 1 0 0 0\n" + std::string(240, 'x') +
                  "\n1 12 1 0 0 0\n"
                  "Caf\xe9 \x80 \x81\n1 12 1 0 0 0\n");
    std::vector<Exercise> read;
    std::string printed;
    ASSERT_TRUE(readTeachersFile(read, printed)) << printed;
    EXPECT_EQ(printed, "");
    ASSERT_EQ(read.size(), 5u);
    // Decimal commas become points in records only: "1 8 1,5 10 10 0" gives a radius of 1.5, while
    // the task keeps its "(1,5, 0, 0)" as typed.
    EXPECT_EQ(describe(read[0]), (std::vector<std::string>{"3 steps: move the sphere to (1,5, 0, 0)", "8 1.5 10 10 0",
                                                           "1 0 (1.5, 0, -0.25)"}));
    EXPECT_EQ(read[1].task, "-Z is up: \xce\x94\xce\xb5\xce\xbb\xcf\x84\xce\xb1 \xd0\x96 \xe2\x82\xac \xe4\xb8\xad");
    EXPECT_EQ(read[2].task, umlauts);
    // Bytes that are no UTF-8, as a file saved as Windows-1252 holds them.
    EXPECT_EQ(read[4].task, "Caf\xc3\xa9 \xe2\x82\xac \xef\xbf\xbd");
}

// A file saved with old Mac line ends: a CR alone ends each line, and no
// line loses its first character to the end of the one before.
TEST_F(ExerciseFileTest, CarriageReturnsAloneEndLines) {
    // Two CRs in a row make an empty line, and the last record ends with the text, without any
    // line end.
    writeFile("exercises.txt", "First task\r1 8 1 10 10 0\r2 1 0 3 0 0\r\rSecond task\r1 9 2 0 0 0\r2 3 0 1 2 3");
    std::vector<Exercise> read;
    std::string printed;
    ASSERT_TRUE(readTeachersFile(read, printed)) << printed;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(describe(read[0]), (std::vector<std::string>{"First task", "8 1 10 10 0", "1 0 (3, 0, 0)"}));
    EXPECT_EQ(describe(read[1]), (std::vector<std::string>{"Second task", "9 2 0 0 0", "3 0 (1, 2, 3)"}));
}

TEST_F(ExerciseFileTest, NoFileIsQuietAndOtherFailuresSayWhy) {
    // Shared by all cases below, so the size check after each also shows that none of the earlier
    // failures touched it.
    std::vector<Exercise> read = sentinel();
    std::string printed;
    EXPECT_FALSE(readTeachersFile(read, printed));
    EXPECT_EQ(printed, "") << "without exercises.txt the built-in set is used quietly";

    const struct {
        const char* name;
        // Puts something named exercises.txt in place and returns 0 on success, as mkdir, symlink,
        // mkfifo and chmod do. creat returns a descriptor instead, so its lambda maps that to 0.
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
             // Written before the mode is taken away, since afterwards an ordinary user could not
             // open it for writing.
             writeFile("exercises.txt", "Task\n1 8 1 10 10 0\n");
             return chmod("exercises.txt", 0);
         },
         "can not be read"},
    };
    // The link and the fifo must be refused without reading to their end: /dev/zero never ends,
    // and a plain open of a fifo for reading waits for a writer.
    for (const auto& c : cases) {
        ASSERT_EQ(c.make(), 0) << c.name;
        // Root reads whatever the mode says.
        if (geteuid() == 0 && std::string(c.name) == "a file nobody may read") {
            remove("exercises.txt");
            continue;
        }
        EXPECT_FALSE(readTeachersFile(read, printed)) << c.name;
        // No line number here, as the whole file is at fault and not one line of it.
        EXPECT_EQ(printed, std::string("File exercises.txt ") + c.line + "; the built-in exercises stay\n") << c.name;
        ASSERT_EQ(read.size(), 1u) << c.name;
        // The next case needs the name free, because mkdir, symlink and mkfifo fail on an existing
        // one. remove also takes an empty folder, and it deletes the link, not its target.
        ASSERT_EQ(remove("exercises.txt"), 0) << c.name;
    }
}

TEST_F(ExerciseFileTest, TextsInTheSameFormat) {
    std::vector<Exercise> read;
    // Starts at a value that no call here should give, so the 0 after a success is seen to be set
    // by the parser.
    unsigned long line = 99;
    EXPECT_TRUE(readExercisesText("Task\n1 12 1 0 0 0\n2 3 0 -1 1 1\n", read, line));
    EXPECT_EQ(line, 0u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(readExercisesText("Task\n1 12 1 0 0 0\nTask\n", read, line));
    EXPECT_EQ(line, 3u);
    EXPECT_FALSE(readExercisesText("", read, line));
    EXPECT_EQ(line, 0u);
    // Still the one exercise of the first call: neither failed read cleared or added to it.
    EXPECT_EQ(read.size(), 1u);
}

}  // namespace
