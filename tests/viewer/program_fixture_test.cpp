// The in-window tests' shared fixture puts back whatever a test changed.
#include "window_fixture.h"

namespace {

using ProgramFixture = InWindow;

// Compares one field at a time, so a failure names the variable that was not put back. The floats
// are compared for equality, not nearness: a restored value has to be the very one recorded at
// start-up.
void expectSame(const support::ProgramState& now, const support::ProgramState& start) {
    EXPECT_EQ(now.showAxis, start.showAxis);
    EXPECT_EQ(now.showFloor, start.showFloor);
    EXPECT_EQ(now.showLocalAxes, start.showLocalAxes);
    EXPECT_EQ(now.azimuth, start.azimuth);
    EXPECT_EQ(now.elevation, start.elevation);
    EXPECT_EQ(now.distance, start.distance);
    EXPECT_EQ(now.panX, start.panX);
    EXPECT_EQ(now.panY, start.panY);
    EXPECT_EQ(now.mouseState, start.mouseState);
    EXPECT_EQ(now.lastX, start.lastX);
    EXPECT_EQ(now.lastY, start.lastY);
    EXPECT_EQ(now.width, start.width);
    EXPECT_EQ(now.height, start.height);
    EXPECT_EQ(now.shade, start.shade);
    EXPECT_EQ(now.polygon, start.polygon);
    // The streamed index tells which of the four components differs.
    for (int i = 0; i < 4; i++) EXPECT_EQ(now.clear[i], start.clear[i]) << i;
    EXPECT_EQ(now.sceneEmpty, start.sceneEmpty);
    EXPECT_EQ(now.primitiveType, start.primitiveType);
    EXPECT_EQ(now.transformType, start.transformType);
    EXPECT_EQ(now.tx, start.tx);
    EXPECT_EQ(now.ty, start.ty);
    EXPECT_EQ(now.tz, start.tz);
    EXPECT_EQ(now.angle, start.angle);
    EXPECT_EQ(now.animMode, start.animMode);
    EXPECT_EQ(now.animStep, start.animStep);
    EXPECT_EQ(now.animStopRequested, start.animStopRequested);
    EXPECT_EQ(now.animX, start.animX);
    EXPECT_EQ(now.animY, start.animY);
    EXPECT_EQ(now.animZ, start.animZ);
    EXPECT_EQ(now.animAngle, start.animAngle);
    // A fatal assertion leaves just this function. With differing counts the loop below is
    // skipped, while the calling test goes on.
    ASSERT_EQ(now.controls.size(), start.controls.size());
    for (const auto& [control, s] : start.controls) {
        // Each control is looked up by its key from the start-up snapshot, so the order of the two
        // collections does not matter. The trace adds the control's start-up name and text to
        // every failure inside the loop.
        const support::ControlSnapshot& n = now.control(control);
        SCOPED_TRACE("control \"" + s.name + "\" \"" + s.text + "\"");
        EXPECT_EQ(n.enabled, s.enabled);
        EXPECT_EQ(n.name, s.name);
        EXPECT_EQ(n.value, s.value);
        EXPECT_EQ(n.text, s.text);
        EXPECT_EQ(n.choice, s.choice);
        EXPECT_EQ(n.open, s.open);
        EXPECT_EQ(n.items, s.items);
        EXPECT_EQ(n.current, s.current);
    }
}

// Dirties the state through the panels, the menu, the camera variables and the mouse handlers,
// then calls restore itself, so that the result can be checked inside the test. The steps depend
// on their order: each settle lets the panels finish their layout before the next click is aimed
// at a control.
TEST_F(ProgramFixture, PutsBackWhatATestChanged) {
    // A solid, a type and a field typed, a step selected in Steps, Matrices
    // open, a Do running, an edit left open, the menu's GL state, the camera
    // and a drag.
    glui_testing::click(glui_testing::find(primitivesPanel, "Cone"));
    glui_testing::click(glui_testing::find(primitivesPanel, "Create"));
    ASSERT_TRUE(glui_testing::settle());
    glui_testing::click(glui_testing::find(transformationsPanel, "Rotate"));
    glui_testing::typeAndCommit(txField, "3");
    // Rotate shows "About": the rollouts below move down.
    ASSERT_TRUE(glui_testing::settle());
    glui_testing::click(stepsRollout);
    ASSERT_TRUE(glui_testing::settle());
    // A step selected in Steps, its ghost shown.
    scene.addTransformation(SCALE, 2, 1, 1, 0);
    sceneChanged(SCENE_EDITED);
    ASSERT_TRUE(glui_testing::settle());
    ASSERT_TRUE(glui_testing::clickItem(stepsList, 0));
    ASSERT_TRUE(glui_testing::settle());
    ASSERT_TRUE(stepGhost.shown);
    glui_testing::click(matricesRollout);
    // The animation must still be running after the settle below, otherwise restore would have no
    // running animation to stop.
    glui_testing::click(doButton);
    ASSERT_TRUE(glui_testing::settle());
    ASSERT_TRUE(animationRunning());
    glui_testing::click(tyField);
    // Keys without a commit, unlike typeAndCommit above, so the field stays in editing.
    glui_testing::typeKeys(transformationsPanel, "7");
    ASSERT_TRUE(glui_testing::settle());
    ASSERT_TRUE(glui_testing::editing(transformationsPanel));
    glutSetWindow(mainWindow);  // where GLUT runs the menu's callback
    for (int entry : {MENU_AXIS_OFF, MENU_FLOOR_OFF, MENU_LOCAL_AXES_ON, MENU_SMOOTH, MENU_LINE, MENU_WHITE})
        menuCallback(entry);
    cameraAzimuth = 70;
    cameraElevation = -30;
    cameraDistance = 3;
    panX = panY = 5;
    // The first motion after a press just records the pointer and turns ORBIT_START into ORBIT.
    // The camera values set above therefore survive, and mouseState, lastX and lastY are left
    // changed with the button still down.
    leftPress(0, 500, 300);
    dragTo(520, 310);
    glutSetWindow(mainWindow);
    glutReshapeWindow(900, 600);
    // 900 / 600 is exactly 1.5. Waiting for it makes sure the reshape has arrived before restore
    // runs, not after it.
    ASSERT_TRUE(support::stepUntil([] { return aspect == 1.5; }));

    atStartUp().restore();
    EXPECT_TRUE(scene.empty());
    // The ghost and the open edit are not among the fields expectSame compares, so they are
    // checked here.
    EXPECT_FALSE(stepGhost.shown);
    EXPECT_FALSE(glui_testing::editing(transformationsPanel));
    expectSame(support::ProgramState::read(), atStartUp());
}

}  // namespace
