// Without a window: the mouse state machine and drag arithmetic, the choice
// of the nearest hit, the freeglut tessellation rule and the quit keys.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "scene/scene.h"
#include "viewer/viewer.h"

namespace {

// The camera as the program starts, read before any test runs; the cases
// below count from it.
struct Camera {
    short mouseState;
    int lastX, lastY;
    float azimuth, elevation, distance, panX, panY;
};
const Camera atStart = {mouseState, lastX, lastY, cameraAzimuth, cameraElevation, cameraDistance, panX, panY};

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        mouseState = atStart.mouseState;
        lastX = atStart.lastX;
        lastY = atStart.lastY;
        cameraAzimuth = atStart.azimuth;
        cameraElevation = atStart.elevation;
        cameraDistance = atStart.distance;
        panX = atStart.panX;
        panY = atStart.panY;
    }
    // A press with these modifiers at (x0, y0), then motion events.
    void drag(int modifiers, std::initializer_list<std::pair<int, int>> points) {
        leftPress(modifiers, 100, 100);
        for (auto [x, y] : points) dragTo(x, y);
    }
};

struct PressCase {
    int modifiers;
    short state;
};

TEST_F(Navigation, PressChoosesTheDragByExactModifierMask) {
    const PressCase cases[] = {
        {0, ORBIT_START},
        {GLUT_ACTIVE_SHIFT, PAN_START},
        {GLUT_ACTIVE_CTRL, ZOOM_START},
        {GLUT_ACTIVE_ALT, ORBIT_START},
        {GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_ALT, ORBIT_START},
        {GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, ORBIT_START},
        {GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, ORBIT_START},
        // Shift+Ctrl picks (here an empty scene: no GL call) and keeps the state.
        {GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, MOUSE_IDLE},
    };
    ASSERT_TRUE(scene.empty());
    for (const PressCase& c : cases) {
        mouseState = MOUSE_IDLE;
        leftPress(c.modifiers, 10, 10);
        EXPECT_EQ(mouseState, c.state) << "modifiers " << c.modifiers;
    }
}

struct DragCase {
    const char* what;
    int modifiers;
    std::pair<int, int> first, second;
    float azimuth, elevation, distance, panX, panY;
    float scale = 1;  // device pixels per logical pixel
};

TEST_F(Navigation, DragArithmetic) {
    const DragCase cases[] = {
        {"first motion only records", 0, {300, 300}, {300, 300}, 15, 15, 25, 0, 0},
        {"8 px right lowers azimuth by 1", 0, {100, 100}, {108, 100}, 14, 15, 25, 0, 0},
        {"80 px down raises elevation by 10", 0, {100, 100}, {100, 180}, 15, 25, 25, 0, 0},
        {"elevation clamps at 88", 0, {100, 0}, {100, 800}, 15, 88, 25, 0, 0},
        {"elevation clamps at -88", 0, {100, 1000}, {100, 0}, 15, -88, 25, 0, 0},
        {"azimuth is not wrapped", 0, {0, 0}, {-2000, 0}, 265, 15, 25, 0, 0},
        {"zoom 200 px down stops at 2", GLUT_ACTIVE_CTRL, {0, 0}, {0, 200}, 15, 15, 2, 0, 0},
        {"zoom 80 px up", GLUT_ACTIVE_CTRL, {0, 100}, {0, 20}, 15, 15, 35, 0, 0},
        {"horizontal zoom moves nothing", GLUT_ACTIVE_CTRL, {0, 0}, {500, 0}, 15, 15, 25, 0, 0},
        {"pan 80 right 40 down", GLUT_ACTIVE_SHIFT, {0, 0}, {80, 40}, 15, 15, 25, 10, -5},
        {"Shift+Alt orbits", GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_ALT, {0, 0}, {8, 0}, 14, 15, 25, 0, 0},
        {"Ctrl+Alt orbits", GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, {0, 0}, {8, 0}, 14, 15, 25, 0, 0},
        {"a drag after a pick moves nothing", GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, {0, 0}, {80, 80}, 15, 15, 25, 0, 0},
        // A drag over the same distance on the desk moves as much at every scale.
        {"at scale 2, 16 px right lowers azimuth by 1", 0, {100, 100}, {116, 100}, 14, 15, 25, 0, 0, 2},
        {"at scale 2, 160 px down raises elevation by 10", 0, {100, 100}, {100, 260}, 15, 25, 25, 0, 0, 2},
        {"at scale 2, zoom 160 px up", GLUT_ACTIVE_CTRL, {0, 200}, {0, 40}, 15, 15, 35, 0, 0, 2},
        {"at scale 2, pan 160 right 80 down", GLUT_ACTIVE_SHIFT, {0, 0}, {160, 80}, 15, 15, 25, 10, -5, 2},
        {"at scale 1.5, 12 px right lowers azimuth by 1", 0, {100, 100}, {112, 100}, 14, 15, 25, 0, 0, 1.5f},
    };
    for (const DragCase& c : cases) {
        SetUp();
        pixelScale = c.scale;
        drag(c.modifiers, {c.first, c.second});
        pixelScale = 1;
        EXPECT_FLOAT_EQ(cameraAzimuth, c.azimuth) << c.what;
        EXPECT_FLOAT_EQ(cameraElevation, c.elevation) << c.what;
        EXPECT_FLOAT_EQ(cameraDistance, c.distance) << c.what;
        EXPECT_FLOAT_EQ(panX, c.panX) << c.what;
        EXPECT_FLOAT_EQ(panY, c.panY) << c.what;
    }
}

TEST_F(Navigation, ValuesAtTheLimitsStayAndStatesAdvanceOnFirstMotion) {
    // Exactly at a limit stays; the movement between press and first motion is lost.
    drag(0, {{0, 0}, {0, 584}});  // 15 + 73 = 88
    EXPECT_FLOAT_EQ(cameraElevation, 88);
    EXPECT_EQ(mouseState, ORBIT);
    drag(GLUT_ACTIVE_CTRL, {{0, 0}, {0, 184}});  // 25 - 23 = 2
    EXPECT_FLOAT_EQ(cameraDistance, 2);
    EXPECT_EQ(mouseState, ZOOM);
    drag(GLUT_ACTIVE_SHIFT, {{5, 5}});
    EXPECT_EQ(mouseState, PAN);
    EXPECT_EQ(lastX, 5);
    EXPECT_EQ(lastY, 5);
}

TEST_F(Navigation, IdleAndUnknownStatesIgnoreMotion) {
    for (short state : {MOUSE_IDLE, short(1), short(2), short(9)}) {
        mouseState = state;
        lastX = lastY = 0;
        dragTo(400, 400);
        EXPECT_EQ(mouseState, state);
        EXPECT_EQ(lastX, 0);
        EXPECT_FLOAT_EQ(cameraAzimuth, 15);
        EXPECT_FLOAT_EQ(cameraElevation, 15);
    }
}

// Selection buffers as GL lays them out: names, min depth, max depth, names...
TEST(NearestHit, SmallestMinimumDepthWins) {
    const unsigned int one[] = {1, 500, 900, 7};
    EXPECT_EQ(nearestHit(one, 1), 7);
    const unsigned int nearerSecond[] = {1, 0xC0000000u, 0xD0000000u, 3, 1, 0x40000000u, 0xF0000000u, 4};
    EXPECT_EQ(nearestHit(nearerSecond, 2), 4);
    const unsigned int nearerFirst[] = {1, 10, 20, 3, 1, 11, 12, 4, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 5};
    EXPECT_EQ(nearestHit(nearerFirst, 3), 3);
    EXPECT_EQ(nearestHit(nearerFirst, 0), -1);
}

// A key as X gives it, with the modifiers held.
struct Key {
    unsigned char key;
    int modifiers;
};

TEST(Keyboard, QuitKeysExitWithStatusZeroOthersReturn) {
    const Key quits[] = {{27, 0}, {'q', 0}, {'Q', 0}, {'Q', GLUT_ACTIVE_SHIFT}};
    for (Key k : quits)
        EXPECT_EXIT(pressKey(k.key, k.modifiers), ::testing::ExitedWithCode(0), "") << int(k.key) << " " << k.modifiers;
    // Status 3 proves that pressKey returned. X gives Ctrl+Escape and
    // Shift+Escape as 27 with their modifiers (and Ctrl+3 too, a view).
    const Key others[] = {{'a', 0},
                          {'x', 0},
                          {' ', 0},
                          {'\r', 0},
                          {'w', 0},
                          {'0', 0},
                          {127, 0},
                          {26, 0},
                          {28, 0},
                          {'p', 0},
                          {'r', 0},
                          {27, GLUT_ACTIVE_SHIFT},
                          {27, GLUT_ACTIVE_ALT},
                          {'q', GLUT_ACTIVE_ALT},
                          {'Q', GLUT_ACTIVE_ALT | GLUT_ACTIVE_SHIFT},
                          {'q', GLUT_ACTIVE_CTRL},
                          {17, GLUT_ACTIVE_CTRL}};
    for (Key k : others)
        EXPECT_EXIT((pressKey(k.key, k.modifiers), std::exit(3)), ::testing::ExitedWithCode(3), "")
            << int(k.key) << " " << k.modifiers;
}

}  // namespace
