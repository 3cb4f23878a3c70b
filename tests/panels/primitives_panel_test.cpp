// The primitives panel in the real window.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "solids/solids.h"
#include "window_fixture.h"

namespace panels_test {
namespace {

using PrimitivesPanelTest = PanelsTest;

GLUI_EditText* const* paramFields() {
    // The array is static so that the returned pointer stays valid, and it is refilled on each
    // call so that it follows the current field pointers. Every call returns the same array.
    static GLUI_EditText* fields[4];
    fields[0] = paramField1;
    fields[1] = paramField2;
    fields[2] = paramField3;
    fields[3] = paramField4;
    return fields;
}

// The fields as the catalogue row says the panel shows them.
void expectFields(const Solid& solid) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(::testing::Message() << solid.name << " field " << i + 1);
        const SolidField& f = solid.fields[i];
        // A null label in the catalogue means that the solid doesn't use the field: its name is
        // then empty and it is disabled, but its value is still compared.
        EXPECT_EQ(paramFields()[i]->get_name(), f.label ? f.label : "");
        EXPECT_EQ(paramFields()[i]->get_float_val(), f.value);
        EXPECT_EQ(paramFields()[i]->is_enabled(), f.label != nullptr);
    }
}

TEST_F(PrimitivesPanelTest, StartUpState) {
    // As start-up left the panel, before the fixture's resets.
    EXPECT_EQ(primitiveTypeAtStartUp, 0);
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(::testing::Message() << "field " << i + 1);
        const SolidField& f = SOLIDS[0].fields[i];
        // atStartUp gives the recorded state of a control, not its present one, which the fixture
        // and earlier tests may have changed.
        EXPECT_EQ(atStartUp(paramFields()[i]).name, f.label ? f.label : "");
        EXPECT_EQ(atStartUp(paramFields()[i]).value, f.value);
        EXPECT_EQ(atStartUp(paramFields()[i]).enabled, f.label != nullptr);
    }
    // With an empty scene there is nothing to delete or save, while Create, Load, Quit and the
    // type choices must already work.
    EXPECT_FALSE(atStartUp(deleteButton).enabled);
    EXPECT_FALSE(atStartUp(saveButton).enabled);
    for (const char* label : {"Create", "Load", "Quit"})
        EXPECT_TRUE(atStartUp(control(primitivesPanel, label)).enabled) << label;
    for (const Solid& solid : SOLIDS)
        EXPECT_TRUE(atStartUp(control(primitivesPanel, solid.name)).enabled) << solid.name;
    EXPECT_TRUE(sceneEmptyAtStartUp);
}

TEST_F(PrimitivesPanelTest, EachTypeChoiceSetsItsFieldsAndCreatesWithThem) {
    for (size_t index = 0; index < SOLIDS.size(); index++) {
        const Solid& solid = SOLIDS[index];
        SCOPED_TRACE(solid.name);
        // Typed values are replaced by the defaults of the chosen type.
        if (paramField1->is_enabled()) type(paramField1, "2.5");
        click(primitivesPanel, solid.name);
        // The first type may already be selected, and choosing the selected type again keeps the
        // typed values. Going through the second type makes it a real change, so that the defaults
        // come back.
        if (index == 0) click(primitivesPanel, SOLIDS[1].name), click(primitivesPanel, solid.name);
        EXPECT_EQ(primitiveType, static_cast<int>(index));
        expectFields(solid);
        // Each earlier pass created one primitive, so before this pass creates its own the scene
        // holds exactly index of them.
        EXPECT_EQ(scene.size(), index) << "a type choice leaves the scene alone";

        // Read before the Create, because the new primitive must get this id.
        const int nextId = scene.getNextId();
        create();
        const Primitive* p = scene.currentPrimitive();
        // ASSERT and not EXPECT, since the lines below dereference the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->id, nextId);
        EXPECT_EQ(p->type, solid.code);
        const float params[4] = {p->param1, p->param2, p->param3, p->param4};
        for (int i = 0; i < 4; i++) EXPECT_EQ(params[i], solid.fields[i].value) << "parameter " << i + 1;
    }
}

TEST_F(PrimitivesPanelTest, ChoosingTheSelectedTypeKeepsTypedValues) {
    type(paramField1, "2.5");
    type(paramField2, "12.9");
    click(primitivesPanel, "Sphere");
    EXPECT_EQ(paramField1->get_float_val(), 2.5f);
    // A real change of type, there and back, drops the typed 2.5 for the sphere's default of 1.
    click(primitivesPanel, "Cone");
    click(primitivesPanel, "Sphere");
    EXPECT_EQ(paramField1->get_float_val(), 1);
}

TEST_F(PrimitivesPanelTest, CreateTakesWhateverTheFieldsHold) {
    const int first = scene.getNextId();
    type(paramField1, "-1.5");  // odd but finite values pass unchanged
    type(paramField2, "0");
    type(paramField3, "7.25");
    // The largest float is about 3.4e38, so 1e39 doesn't fit.
    type(paramField1, "1e39");  // not a float: the field keeps -1.5
    EXPECT_EQ(paramField1->get_float_val(), -1.5f);
    create();
    EXPECT_TRUE(deleteButton->is_enabled());
    EXPECT_TRUE(saveButton->is_enabled());
    EXPECT_TRUE(doButton->is_enabled());
    EXPECT_TRUE(txField->is_enabled());
    // The new primitive has no steps, so there is nothing to undo. The angle field stays disabled
    // as well, since only a rotation uses it.
    EXPECT_FALSE(undoButton->is_enabled());
    EXPECT_FALSE(angleField->is_enabled());
    EXPECT_EQ(rows(composedMatrixCells), IDENTITY_ROWS);
    create();  // the fields are not reset: an equal primitive with the next id
    ASSERT_EQ(scene.size(), 2u);
    for (const Primitive& p : scene) {
        EXPECT_EQ(p.type, SPHERE);
        EXPECT_EQ(p.param1, -1.5f);
        EXPECT_EQ(p.param2, 0);
        EXPECT_EQ(p.param3, 7.25f);
        EXPECT_EQ(p.param4, 0);
    }
    // Two Creates used the ids first and first + 1, and the newer primitive is current.
    EXPECT_EQ(currentId(), first + 1);
}

TEST_F(PrimitivesPanelTest, DeleteMakesTheOldestCurrent) {
    const int first = scene.getNextId();
    create();
    // Only the oldest primitive gets a step, so the Undo button and the matrix show which
    // primitive became current after each Delete.
    type(txField, "2");
    doAndWait();
    create();
    create();
    ASSERT_EQ(currentId(), first + 2);
    EXPECT_FALSE(undoButton->is_enabled());
    click(primitivesPanel, "Delete");
    // The newest, first + 2, was deleted. The current one is now first and not its neighbour first
    // + 1.
    EXPECT_EQ(currentId(), first);
    EXPECT_TRUE(undoButton->is_enabled()) << "the oldest has a transformation";
    EXPECT_TRUE(doButton->is_enabled());
    // Row 0, column 3 is the X offset, here the 2 from the oldest primitive's translation.
    EXPECT_EQ(composedMatrixCells[0][3]->get_text(), "2");
    click(primitivesPanel, "Delete");
    EXPECT_EQ(currentId(), first + 1);
    EXPECT_FALSE(undoButton->is_enabled());
    EXPECT_TRUE(deleteButton->is_enabled());
    click(primitivesPanel, "Delete");
    EXPECT_TRUE(scene.empty());
    EXPECT_FALSE(deleteButton->is_enabled());
    EXPECT_FALSE(saveButton->is_enabled());
    EXPECT_FALSE(txField->is_enabled());
    EXPECT_FALSE(control(transformationsPanel, "Translate")->is_enabled());
    EXPECT_EQ(rows(composedMatrixCells), IDENTITY_ROWS);
}

std::string loadCapturingOutput() {
    ::testing::internal::CaptureStdout();
    click(primitivesPanel, "Load");
    // Text still in the stdio buffer is written out while stdout is being captured, so that it
    // counts as part of this Load's output.
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(PrimitivesPanelTest, LoadWithoutFileChangesNothing) {
    create();
    EXPECT_EQ(loadCapturingOutput(), "File data.save not found\n");
    EXPECT_EQ(scene.size(), 1u);
    EXPECT_TRUE(deleteButton->is_enabled());
}

TEST_F(PrimitivesPanelTest, LoadOfADamagedFileStopsLikeAMissingOne) {
    create();
    type(txField, "3");
    writeFile("data.save", "1 8 1.000000 10.000000\n");  // a record cut short
    // Clicked without waiting, so that the Load below comes in the middle of the animation.
    glui_testing::click(doButton);
    ASSERT_TRUE(stepUntil([] { return animStep >= 2; }));
    const std::string output = loadCapturingOutput();
    // Exactly one line of output: the damaged file is reported once, and not again for each bad
    // value.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_EQ(scene.size(), 1u);
    EXPECT_EQ(animStopRequested, 0) << "the animation goes on";
    ASSERT_TRUE(stepUntil([] { return !animationRunning(); }));
    // The step reaches its full 3, so the refused Load neither cut the animation short nor changed
    // its target.
    EXPECT_EQ(describeList(), (std::vector<std::string>{"1 (3, 0, 0) 0"}));
    EXPECT_TRUE(deleteButton->is_enabled());
    EXPECT_TRUE(undoButton->is_enabled());
}

// A pipe in place of data.save, with no writer: Load must not wait for one.
// Should it wait, a watchdog opens the pipe's other end after 30 s, so that
// the test ends, and fails.
TEST_F(PrimitivesPanelTest, LoadOfAPipeRefusesItAtOnce) {
    create();
    ASSERT_EQ(mkfifo("data.save", 0600), 0);
    // The mutex guards ended, which both threads use. Load runs on this thread, so only a second
    // thread can release it if it blocks.
    std::mutex m;
    std::condition_variable loadEnded;
    bool ended = false;
    std::atomic<bool> waited{false};
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        // The predicate is tested before waiting as well, so a Load that ends before the watchdog
        // gets here isn't missed. It returns true once ended is set, and false after 30 s without
        // it.
        if (loadEnded.wait_for(lock, std::chrono::seconds(30), [&] { return ended; })) return;
        // A reader waiting in open counts as one, so this succeeds then.
        while (!ended) {
            // With O_NONBLOCK, opening a pipe for writing fails at once if it has no reader, so
            // the watchdog can't get stuck itself. Closing the descriptor again gives a waiting
            // reader the end of the file.
            int fd = open("data.save", O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                waited = true;
                close(fd);
            }
            // The lock is let go during the sleep; otherwise the main thread would have to wait
            // for it before it could set ended.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            lock.lock();
        }
    });
    const std::string output = loadCapturingOutput();
    {
        std::lock_guard<std::mutex> lock(m);
        ended = true;
    }
    loadEnded.notify_one();
    // Joined before waited is read, and before the locals that the thread uses by reference go out
    // of scope.
    watchdog.join();
    EXPECT_FALSE(waited) << "Load waited for a writer";
    EXPECT_EQ(output, "File data.save can not be read; nothing was loaded\n");
    EXPECT_EQ(scene.size(), 1u);
    EXPECT_TRUE(deleteButton->is_enabled());
}

TEST_F(PrimitivesPanelTest, LoadReplacesTheSceneAndSetsTheControls) {
    create();
    writeFile("data.save",
              "1 9 2.000000 0.000000 0.000000 0.000000\n"
              "1 8 1.000000 10.000000 10.000000 0.000000\n"
              "2 1 0.000000 5.000000 0.000000 0.000000\n");
    // Loaded primitives get fresh ids instead of starting over: the two in the file become next
    // and next + 1.
    const int next = scene.getNextId();
    EXPECT_EQ(loadCapturingOutput(), "");
    ASSERT_EQ(scene.size(), 2u);
    EXPECT_EQ(currentId(), next + 1) << "the last primitive of the file is current";
    EXPECT_TRUE(undoButton->is_enabled());
    EXPECT_TRUE(doButton->is_enabled());
    EXPECT_TRUE(saveButton->is_enabled());
    EXPECT_FALSE(angleField->is_enabled());
    EXPECT_EQ(composedMatrixCells[0][3]->get_text(), "5");

    // A primitive without steps, so the Undo button that the previous Load enabled has to go off
    // again.
    writeFile("data.save", "1 9 2.000000 0.000000 0.000000 0.000000\n");
    loadCapturingOutput();
    EXPECT_FALSE(undoButton->is_enabled());

    writeFile("data.save", "");  // no primitive at all
    // An empty file is a valid scene with nothing in it: no message is printed and the old
    // primitives are dropped, unlike with a damaged file.
    EXPECT_EQ(loadCapturingOutput(), "");
    EXPECT_TRUE(scene.empty());
    EXPECT_FALSE(deleteButton->is_enabled());
    EXPECT_FALSE(saveButton->is_enabled());
    EXPECT_FALSE(doButton->is_enabled());
    EXPECT_FALSE(txField->is_enabled());
    EXPECT_FALSE(control(transformationsPanel, "New")->is_enabled());
    EXPECT_EQ(rows(composedMatrixCells), IDENTITY_ROWS);
    // These two stay enabled, as they are the ways to get a primitive into an empty scene.
    EXPECT_TRUE(control(primitivesPanel, "Load")->is_enabled());
    EXPECT_TRUE(control(primitivesPanel, "Create")->is_enabled());
}

TEST_F(PrimitivesPanelTest, SaveWritesBothFilesAndLeavesTheControls) {
    create();
    type(txField, "5");
    doAndWait();
    click(primitivesPanel, "Save");
    // The angle is written for a translation too, as 0, ahead of the three offsets.
    EXPECT_EQ(readFile("data.save"),
              "1 8 1.000000 10.000000 10.000000 0.000000\n"
              "2 1 0.000000 5.000000 0.000000 0.000000\n");
    // Only the one call is looked for, so the rest of the generated C file can change without
    // breaking this test.
    EXPECT_NE(readFile("data.c").find("    glTranslatef(5.000,0.000,0.000);\n"), std::string::npos);
    EXPECT_TRUE(doButton->is_enabled());
    EXPECT_TRUE(undoButton->is_enabled());
    EXPECT_TRUE(saveButton->is_enabled());
}

}  // namespace
}  // namespace panels_test
