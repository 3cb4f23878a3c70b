// The current primitive's own axes, drawn under its transformations.
#include <cstdlib>
#include <vector>

#include "back_buffer.h"
#include "window_fixture.h"

namespace {

class LocalAxes : public InWindow {
protected:
    // The whole back buffer after a frame.
    static std::vector<unsigned char> frame() {
        drawFrame();
        return backBuffer();
    }

    // The current primitive's matrix, column-major, from the Composed
    // display's own texts.
    static std::vector<double> composedFromDisplay() {
        sceneChanged(SCENE_EDITED);
        std::vector<double> m(16);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) m[c * 4 + r] = std::atof(composedMatrixCells[r][c]->get_text().c_str());
        return m;
    }

    // The current primitive's matrix as GL composes it, column-major.
    static std::vector<double> composedByGL() {
        std::vector<double> m(16);
        glutSetWindow(mainWindow);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        scene.currentPrimitive()->applyTransformations();
        glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
        glPopMatrix();
        return m;
    }

    // Where the point at `along` (in the primitive's own units) of its
    // axis `axis` lies in the world under the matrix m.
    static void onAxis(const std::vector<double>& m, int axis, double along, double out[3]) {
        for (int r = 0; r < 3; r++) out[r] = m[12 + r] + along * m[axis * 4 + r];
    }
};

const int AXIS_COLOURS[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

bool exactly(Rgb c, int axis) {
    return c.r == AXIS_COLOURS[axis][0] && c.g == AXIS_COLOURS[axis][1] && c.b == AXIS_COLOURS[axis][2];
}

// R(1,2,3,30) T(1,-2,0.5) S(2,1,0.5): the scaling first, the rotation last.
void turnedCube() {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(SCALE, 2, 1, 0.5f, 0);
    scene.addTransformation(TRANSLATE, 1, -2, 0.5f, 0);
    scene.addTransformation(ROTATE, 1, 2, 3, 30);
}

TEST_F(LocalAxes, EndPointsAreTheComposedColumnsTimesTwoPlusTheFourth) {
    showAxis = showFloor = 0;  // the world's own axes have the same colours
    // Another solid elsewhere, not current: it gets no axes.
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(TRANSLATE, -5, 2, 0, 0);
    turnedCube();
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    ASSERT_EQ(showLocalAxes, 1);
    const std::vector<double> m = composedFromDisplay();
    drawFrame();
    for (int axis = 0; axis < 3; axis++) {
        SCOPED_TRACE(::testing::Message() << "axis " << axis);
        auto colour = [axis](Rgb c) { return exactly(c, axis); };
        double end[3], inside[3], beyond[3];
        onAxis(m, axis, 2, end);
        EXPECT_TRUE(near(end[0], end[1], end[2], colour)) << at(end[0], end[1], end[2]);
        // Within the cube, which would hide it: drawn over it, unlit.
        onAxis(m, axis, 0.3, inside);
        EXPECT_TRUE(exactly(at(inside[0], inside[1], inside[2]), axis)) << at(inside[0], inside[1], inside[2]);
        // Two units long, no more.
        onAxis(m, axis, 2.4, beyond);
        EXPECT_FALSE(near(beyond[0], beyond[1], beyond[2], colour)) << at(beyond[0], beyond[1], beyond[2]);
    }
    // Nothing at the other solid's own axes.
    for (int axis = 0; axis < 3; axis++) {
        double end[3] = {-5, 2, 0};
        end[axis] += 1.5;
        EXPECT_FALSE(near(end[0], end[1], end[2], [axis](Rgb c) { return exactly(c, axis); })) << "axis " << axis;
    }
    menuCallback(MENU_LOCAL_AXES_OFF);
    EXPECT_EQ(showLocalAxes, 0);
    EXPECT_EQ(atStartUp().showLocalAxes, 0) << "off at start-up";
}

TEST_F(LocalAxes, OffTheFrameIsTheOldFrameByteForByte) {
    turnedCube();
    const std::vector<unsigned char> old = plainFrame(false);
    EXPECT_EQ(frame(), old) << "off at start-up";
    showLocalAxes = 1;
    const std::vector<unsigned char> with = frame();
    EXPECT_NE(with, old);
    showLocalAxes = 0;
    EXPECT_EQ(frame(), old) << "the axes leave no GL state behind";
    // With no solid there is no current one, and nothing to draw.
    scene.clear();
    const std::vector<unsigned char> empty = plainFrame(false);
    showLocalAxes = 1;
    EXPECT_EQ(frame(), empty);
}

TEST_F(LocalAxes, MidStepAxesFollowThePartialTransformation) {
    showAxis = showFloor = 0;
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(TRANSLATE, 1, 0, 0, 0);
    showLocalAxes = 1;
    // A Do of a quarter turn about Z, as the panel starts it.
    glutSetWindow(mainWindow);
    transformType = ROTATE_BUTTON;
    txField->set_float_val(0);
    tyField->set_float_val(0);
    tzField->set_float_val(1);
    angleField->set_float_val(90);
    transformationsCallback(ID_DO);
    ASSERT_TRUE(support::stepUntil([] { return animStep >= 15 || !animationRunning(); }));
    ASSERT_EQ(animMode, ANIM_DO) << "the Do ended before its middle";
    const float partial = scene.currentPrimitive()->transformations.front().angle;
    ASSERT_GT(partial, 20);
    ASSERT_LT(partial, 85);
    const std::vector<double> m = composedByGL();
    drawFrame();
    for (int axis = 0; axis < 2; axis++) {
        auto colour = [axis](Rgb c) { return exactly(c, axis); };
        double end[3];
        onAxis(m, axis, 2, end);
        EXPECT_TRUE(near(end[0], end[1], end[2], colour)) << "axis " << axis << " at " << partial << " degrees";
    }
    // Not where the X axis was before the Do.
    EXPECT_FALSE(near(3, 0, 0, [](Rgb c) { return exactly(c, 0); }));
}

}  // namespace
