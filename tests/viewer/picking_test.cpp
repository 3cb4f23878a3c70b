// Shift+Ctrl picks in the real main window, with the panels' Undo state, the
// Composed display and a running animation.
#include "window_fixture.h"

namespace {

class Picking : public InWindow {
protected:
    void SetUp() override {
        InWindow::SetUp();
        showAxis = showFloor = 0;
        // Straight down -Z, so that solids on the Z axis overlap on screen.
        cameraAzimuth = cameraElevation = 0;
        drawFrame();
    }
    static std::string composed(int row, int col) { return composedMatrixCells[row][col]->get_text(); }
    // The first pixel right of the sphere at the origin where a pick misses it.
    static int firstMissRightOf(int sphere, int other) {
        const Pixel centre = project(0, 0, 0);
        for (int x = centre.x; x < centre.x + 200; x++) {
            scene.selectById(other);
            pickAt({x, centre.y});
            if (currentId() != sphere) return x;
        }
        return -1;
    }
};

TEST_F(Picking, LoneSphereBecomesCurrent) {
    const int lone = sphereAt(-4, 0, 0);
    scene.createPrimitive(CUBE, 1, 0, 0, 0);  // current, no transformation
    sceneChanged(SCENE_EDITED);
    undoButton->disable();
    drawFrame();
    pickAt(project(-4, 0, 0));
    EXPECT_EQ(currentId(), lone);
    EXPECT_TRUE(undoButton->is_enabled());
    EXPECT_EQ(composed(0, 3), formatMatrixValue(-4));
    EXPECT_EQ(mouseState, MOUSE_IDLE);
    drawFrame();
    const Rgb c = at(-4, 0, 1);
    EXPECT_LT(c.b, c.r) << "tinted " << c;

    // And back to the cube, which has no transformation.
    pickAt(project(0, 0, 0.5));
    EXPECT_NE(currentId(), lone);
    EXPECT_FALSE(undoButton->is_enabled());
    EXPECT_EQ(composed(0, 3), formatMatrixValue(0));
}

TEST_F(Picking, OverlappingSolidsSelectTheNearerOne) {
    for (bool nearFirst : {true, false}) {
        scene.clear();
        const int other = sphereAt(6, 0, 0);
        int nearId, farId;
        if (nearFirst) {
            nearId = sphereAt(0, 0, 2);
            farId = sphereAt(0, 0, -3, 3);
        } else {
            farId = sphereAt(0, 0, -3, 3);
            nearId = sphereAt(0, 0, 2);
        }
        scene.selectById(other);
        drawFrame();
        pickAt(project(0, 0, 0));
        EXPECT_EQ(currentId(), nearId) << (nearFirst ? "near one created first" : "near one created last");
        // Beside the near sphere only the far one is under the pointer.
        scene.selectById(other);
        pickAt(project(2, 0, -3));
        EXPECT_EQ(currentId(), farId);
    }
}

TEST_F(Picking, FloorAxesAndEmptySpaceSelectNothing) {
    showAxis = showFloor = 1;
    cameraElevation = 15;
    const int a = sphereAt(-4, 0, 0);
    const int b = sphereAt(4, 0, 0);
    scene.selectById(a);
    drawFrame();
    for (Pixel p : {project(0, 0, 5), project(8, 0, 0), project(0, 3, 0), project(2.5, 0, 2.5), Pixel{500, 700}}) {
        pickAt(p);
        EXPECT_EQ(currentId(), a) << p.x << "," << p.y;
    }
    pickAt(project(4, 0, 0));
    EXPECT_EQ(currentId(), b);
}

TEST_F(Picking, PickKeepsTheMatricesAndRenderMode) {
    // A pick that ran its selection pass leaves the projection matrix
    // selected; on an empty scene it returns before any GL call.
    struct Case {
        bool empty;
        GLint matrixMode;
    };
    for (const Case c : {Case{true, GL_MODELVIEW}, Case{false, GL_PROJECTION}}) {
        SCOPED_TRACE(c.empty ? "empty scene" : "one sphere");
        scene.clear();
        if (!c.empty) sphereAt(0, 0, 0);
        drawFrame();
        glMatrixMode(GL_MODELVIEW);
        GLdouble before[16], after[16];
        glGetDoublev(GL_PROJECTION_MATRIX, before);
        pickAt(project(0, 0, 0));
        EXPECT_EQ(scene.empty(), c.empty);
        glGetDoublev(GL_PROJECTION_MATRIX, after);
        for (int i = 0; i < 16; i++) EXPECT_EQ(before[i], after[i]);
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, c.matrixMode);
        glGetIntegerv(GL_RENDER_MODE, &mode);
        EXPECT_EQ(mode, GL_RENDER);
    }
}

TEST_F(Picking, ThePickRegionIsFiveLogicalPixels) {
    const int sphere = sphereAt(0, 0, 0);
    const int other = sphereAt(6, 0, 0);
    drawFrame();
    const int single = firstMissRightOf(sphere, other);
    pixelScale = 2;
    const int twice = firstMissRightOf(sphere, other);
    pixelScale = 1;
    ASSERT_GT(single, project(0, 0, 0).x);
    // 10 x 10 device pixels reach 2.5 further from the pointer than 5 x 5.
    EXPECT_GE(twice - single, 2) << "scale 1 misses from " << single << ", scale 2 from " << twice;
    EXPECT_LE(twice - single, 3) << "scale 1 misses from " << single << ", scale 2 from " << twice;
}

TEST_F(Picking, PickDuringAnimationCompletesIt) {
    for (bool hit : {false, true}) {
        scene.clear();
        const int a = sphereAt(0, 0, 0);
        const int b = sphereAt(0, 0, 0, 0.5f);  // hidden inside a
        scene.selectById(a);
        enableTransformationsPanel();
        glui_testing::settle();
        glui_testing::typeAndCommit(txField, "6");
        ASSERT_TRUE(support::stepUntil([] { return tx == 6; })) << txField->get_text();
        glui_testing::click(doButton);
        ASSERT_TRUE(support::stepUntil([] { return animMode == ANIM_DO && animStep >= 5; }));
        ASSERT_EQ(animMode, ANIM_DO);
        ASSERT_FALSE(doButton->is_enabled());

        drawFrame();
        // The pick sees the completed state: a has left the origin, so the
        // small sphere b there is exposed; high above is empty space.
        pickAt(hit ? project(0, 0, 0.5) : project(0, 8, 0));
        EXPECT_EQ(currentId(), hit ? b : a);
        const Primitive& p = primitive(a);
        ASSERT_EQ(p.transformations.size(), 1u);
        EXPECT_EQ(p.transformations.front().type, TRANSLATE);
        EXPECT_FLOAT_EQ(p.transformations.front().x, 6);
        EXPECT_TRUE(doButton->is_enabled());
        EXPECT_EQ(undoButton->is_enabled(), !hit) << "b has no transformation";
        EXPECT_EQ(composed(0, 3), formatMatrixValue(hit ? 0 : 6));

        // The pending step ends the chain without touching the scene.
        EXPECT_TRUE(support::stepUntil([] { return animMode == ANIM_NONE; }));
        EXPECT_EQ(primitive(a).transformations.size(), 1u);
        EXPECT_FLOAT_EQ(primitive(a).transformations.front().x, 6);
        txField->set_float_val(0);
    }
}

}  // namespace

namespace {

using MouseHandlers = InWindow;

TEST_F(MouseHandlers, OnlyTheLeftButtonDrags) {
    mouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 100);
    EXPECT_EQ(mouseState, MOUSE_IDLE);
    motion(120, 130);
    motion(180, 230);
    mouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 180, 230);
    EXPECT_FLOAT_EQ(cameraAzimuth, 15);
    EXPECT_FLOAT_EQ(cameraElevation, 15);
    EXPECT_FLOAT_EQ(cameraDistance, 25);

    // A left release ends any drag, whatever was held.
    for (short state : {ORBIT_START, ORBIT, PAN_START, PAN, ZOOM_START, ZOOM}) {
        mouseState = state;
        mouse(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
        EXPECT_EQ(mouseState, MOUSE_IDLE);
        mouse(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
        EXPECT_EQ(mouseState, MOUSE_IDLE);
    }
    mouseState = PAN;
    mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    EXPECT_EQ(mouseState, PAN);
}

}  // namespace
