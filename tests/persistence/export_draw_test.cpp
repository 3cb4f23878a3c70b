// An exported data.c compiles with the system's C compiler and draws what
// the viewer draws: a host program of the test draws scene() with the
// viewer's camera, and the pixels its solids cover are compared with those
// of the viewer's display() for the same scene, floor and axes off.
#include <GL/freeglut.h>
#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence_fixture.h"
#include "solids/solids.h"
#include "viewer/viewer.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

// display() swaps at its end; the link wraps glutSwapBuffers so that the
// back buffer is read just before, independent of what covers the window.
std::vector<unsigned char> lastFrame;

}  // namespace

extern "C" void __real_glutSwapBuffers();
extern "C" void __wrap_glutSwapBuffers() {
    glFinish();
    lastFrame.assign(size_t(WIDTH) * HEIGHT * 3, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, lastFrame.data());
    __real_glutSwapBuffers();
}

namespace {

struct ExportDrawTest : PersistenceTest {
    static int window;

    static void SetUpTestSuite() {
        if (window || !getenv("DISPLAY")) return;
        static int argc = 1;
        static char name[] = "persistence_export_draw_tests";
        static char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(WIDTH, HEIGHT);
        window = glutCreateWindow("export draw test");
        initGLState();
        reshape(WIDTH, HEIGHT);
    }

    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        PersistenceTest::SetUp();
    }

    static int run(const std::string& command) {
        int status = system((command + " >command.log 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::vector<bool> covered(const std::vector<unsigned char>& rgb) {
        std::vector<bool> mask(rgb.size() / 3);
        for (size_t i = 0; i < mask.size(); i++) mask[i] = rgb[3 * i] || rgb[3 * i + 1] || rgb[3 * i + 2];
        return mask;
    }
};

int ExportDrawTest::window = 0;

const std::string CFLAGS = " -std=c99 -Wall -Wextra -Werror ";

// A path as one word of the shell that system() runs.
std::string shellWord(const std::string& path) {
    std::string word = "'";
    for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// The host's source, copied to a path with a space, a quote and a letter
// beyond ASCII, as a checkout's path may have.
std::string hostSource() {
    const std::string folder = "host's folder \u00fc";
    const std::string path = folder + "/export host.c";
    if (!PersistenceTest::fileExists(path)) {
        mkdir(folder.c_str(), 0755);
        PersistenceTest::writeFile(path, PersistenceTest::readFile(EXPORT_HOST_SOURCE));
    }
    return path;
}

// The pixels covered by the viewer's display() of the scene, floor and axes
// off; leaves the camera of that frame in camera.txt for the host.
std::vector<bool> viewerPixels() {
    showFloor = showAxis = 0;
    display();
    GLdouble projection[16], modelview[16];
    glMatrixMode(GL_PROJECTION);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);  // display leaves the camera loaded
    std::ofstream camera("camera.txt");
    camera.precision(17);
    camera << WIDTH << " " << HEIGHT;
    for (double v : projection) camera << " " << v;
    for (double v : modelview) camera << " " << v;
    return ExportDrawTest::covered(lastFrame);
}

// Saves the scene, builds the host with data.c and runs it with the camera
// of viewerPixels(); on success gives the pixels its scene() covered.
void hostPixels(std::vector<bool>& pixels) {
    testing::internal::CaptureStdout();
    saveScene();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(ExportDrawTest::run("cc" + CFLAGS + "data.c " + shellWord(hostSource()) + " -o host -lglut -lGLU -lGL"),
              0)
        << PersistenceTest::readFile("command.log") << PersistenceTest::readFile("data.c");
    ASSERT_EQ(ExportDrawTest::run("./host camera.txt host.rgb"), 0)
        << PersistenceTest::readFile("command.log") << PersistenceTest::readFile("data.c");
    std::string host = PersistenceTest::readFile("host.rgb");
    ASSERT_EQ(host.size(), size_t(WIDTH) * HEIGHT * 3);
    pixels = ExportDrawTest::covered(std::vector<unsigned char>(host.begin(), host.end()));
}

// The host covers exactly the pixels that the viewer covers, of which
// there are `covered`, enough to see the scene.
void expectTheViewersPixels(size_t& covered) {
    std::vector<bool> viewer = viewerPixels();
    std::vector<bool> exported;
    ASSERT_NO_FATAL_FAILURE(hostPixels(exported));
    size_t differing = 0;
    covered = 0;
    for (size_t i = 0; i < viewer.size(); i++) {
        covered += viewer[i];
        differing += viewer[i] != exported[i];
    }
    EXPECT_GT(covered, size_t(WIDTH) * HEIGHT / 50) << "the scene is in view";
    EXPECT_EQ(differing, 0u) << "of " << covered << " covered pixels";
}

TEST_F(ExportDrawTest, ExportedSceneDrawsTheViewersPixels) {
    // Values that three decimals hold exactly, so both sides issue the same
    // GL calls; counts with fractions, which both truncate.
    scene.createPrimitive(SPHERE, 1.25f, 12.9f, 8.5f, 0);
    scene.addTransformation(TRANSLATE, -4.5f, 1, 0, 0);
    scene.createPrimitive(CUBE, 1.5f, 0, 0, 0);
    scene.addTransformation(ROTATE, 1, 1, 0, 30);
    scene.addTransformation(TRANSLATE, 4.25f, 0, 0, 0);
    scene.createPrimitive(CONE, 1, 2.5f, 10.75f, 3.125f);
    scene.addTransformation(ROTATE, 1, 0, 0, -90);
    scene.addTransformation(TRANSLATE, 0, -3, 0.5f, 0);
    scene.createPrimitive(TORUS, 0.25f, 1, 8, 16.5f);
    scene.addTransformation(SCALE, 1.5f, 0.5f, 1, 0);
    scene.addTransformation(TRANSLATE, 0, 4, 0, 0);
    scene.addTransformation(9, 100, 100, 100, 100);  // unknown: drawn by neither
    scene.createPrimitive(TEAPOT, 0.75f, 0, 0, 0);
    scene.addTransformation(TRANSLATE, -4, -3.5f, 0, 0);
    // Every solid without parameters, side by side.
    int row = 0;
    for (const Solid& s : SOLIDS) {
        if (std::any_of(std::begin(s.fields), std::end(s.fields),
                        [](const SolidField& f) { return f.use != PARAM_UNUSED; }))
            continue;
        scene.createPrimitive(s.code, 0, 0, 0, 0);
        scene.addTransformation(TRANSLATE, 7.5f - 2.5f * row++, 2.5f, -2, 0);
    }
    EXPECT_GE(row, 4) << "the four polyhedra";
    scene.createPrimitive(CUBE, 1, 0, 0, 0);  // no transformation: at the origin
    scene.createPrimitive(40, 1, 2, 3, 4);    // unknown: drawn by neither
    // Counts that freeglut cannot draw: drawn by neither.
    scene.createPrimitive(TORUS, 1, 2, 60000, 60000);
    scene.addTransformation(TRANSLATE, 2, 2, 0, 0);
    scene.createPrimitive(SPHERE, 3, 300, 300, 0);

    size_t covered = 0;
    ASSERT_NO_FATAL_FAILURE(expectTheViewersPixels(covered));
    EXPECT_LT(covered, size_t(WIDTH) * HEIGHT / 2);
}

// Axes that three decimals would erase or bend: the host turns as the view
// does.
TEST_F(ExportDrawTest, RotationAxesThatThreeDecimalsWouldBendDrawTheViewersPixels) {
    const struct {
        float x, y, z, tx, ty;
    } turns[] = {{0.00001f, 0, 0, -4, 2.5f},
                 {0, -0.0002f, 0, 0, 2.5f},
                 {-0.0014f, 0.0007f, 0.0007f, 4, 2.5f},
                 {0.00005f, 0.00005f, 0, -4, -2.5f}};  // a turn about none, in both
    for (const auto& t : turns) {
        // A long cone, which shows any turn.
        scene.createPrimitive(CONE, 0.75f, 3, 12, 4);
        scene.addTransformation(ROTATE, t.x, t.y, t.z, 70);
        scene.addTransformation(TRANSLATE, t.tx, t.ty, 0, 0);
    }
    size_t covered = 0;
    ASSERT_NO_FATAL_FAILURE(expectTheViewersPixels(covered));
}

// freeglut ends the program for a cone of -1 slices: its exported call must
// not run in a program that calls scene().
TEST_F(ExportDrawTest, UndrawableConeDoesNotEndTheHost) {
    scene.createPrimitive(CONE, 1, 1, -1, 10);
    viewerPixels();
    std::vector<bool> exported;
    ASSERT_NO_FATAL_FAILURE(hostPixels(exported));
    EXPECT_EQ(std::count(exported.begin(), exported.end(), true), 0) << "nothing is drawn";
}

// Whatever finite values reach the scene, the export is valid C.
TEST_F(ExportDrawTest, ExtremeValuesCompile) {
    for (float v : {FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, -0.0f}) {
        for (const Solid& solid : SOLIDS) scene.createPrimitive(solid.code, v, v, v, v);
        scene.addTransformation(TRANSLATE, v, v, v, v);
        scene.addTransformation(ROTATE, v, v, v, v);
        scene.addTransformation(SCALE, v, v, v, v);
    }
    scene.createPrimitive(1000, 0, 0, 0, 0);
    ASSERT_TRUE(exportScene());
    EXPECT_EQ(run("cc" + CFLAGS + "-c data.c -o data.o"), 0) << readFile("command.log");
}

}  // namespace
