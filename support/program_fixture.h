// One program for a test binary: start-up runs once in the process, and
// before every test the program is put back, in code, to the state start-up
// left: the view and the GL state that the menu changes, the scene, every
// control of both panels, and the animation. The viewer's and the panels'
// in-window tests build their fixtures on it. Link quorlen_program_fixture
// before quorlen_core.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exercises/exercises.h"
#include "glui/glui.h"

namespace support {

// What a control showed.
struct ControlSnapshot {
    bool enabled = false;
    bool visible = true;
    std::string name;
    float value = 0;                 // of a field
    std::string text;                // of a field or a static text
    int choice = 0;                  // of a radio group
    bool open = false;               // of a rollout
    std::vector<std::string> items;  // of a list
    int current = -1;                // of a list
    bool reversed = false;           // of a list
    bool tinted = false;             // of a static text
    float tint[3] = {};
};

// The program's state, as start-up left it.
struct ProgramState {
    // The view.
    int showAxis = 0, showFloor = 0, showLocalAxes = 0, showGuides = 0;
    float azimuth = 0, elevation = 0, distance = 0, panX = 0, panY = 0;
    short mouseState = 0;
    int lastX = 0, lastY = 0;
    int width = 0, height = 0;  // of the main window
    // What the menu sets in GL.
    GLint shade = 0, polygon = 0;
    GLfloat clear[4] = {};
    // Whether start-up left the scene empty, as it should.
    bool sceneEmpty = false;
    // The panels: the live variables and every control of both windows.
    int primitiveType = 0, transformType = 0;
    float tx = 0, ty = 0, tz = 0, angle = 0;
    int eulerOrder = 0, stepsLastFirst = 0;
    std::map<const GLUI_Control*, ControlSnapshot> controls;
    // The animation.
    int animMode = 0, animStep = 0, animStopRequested = 0;
    float animX = 0, animY = 0, animZ = 0, animAngle = 0;
    // The exercises that start-up read.
    std::vector<Exercise> exercises;

    static ProgramState read();
    // Puts the program back into this state and lets both panels come to rest.
    void restore() const;
    // The snapshot of a control that start-up made; a failure if there is none.
    const ControlSnapshot& control(const GLUI_Control* c) const;
};

class ProgramTest : public ::testing::Test {
public:
    // As start-up left the program, read once right after it, in the first
    // test's set-up.
    static const ProgramState& startUpState();

protected:
    void SetUp() override;
};

}  // namespace support
