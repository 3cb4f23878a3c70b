// The shared fixture of the in-window tests: start once, put back in code.
#include "support/program_fixture.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace support {

namespace {

// Walks the control tree from c down and files each snapshot under the control's address, so a
// snapshot can be found again only while that same control object is in use. The fields that do
// not apply to a control's kind keep their defaults.
void readControls(const GLUI_Control* c, std::map<const GLUI_Control*, ControlSnapshot>& out) {
    ControlSnapshot& s = out[c];
    s.enabled = c->is_enabled();
    s.visible = c->is_visible();
    s.name = c->get_name();
    if (auto* field = glui_testing::as<GLUI_EditText>(c)) {
        s.value = field->get_float_val();
        s.text = field->get_text();
    }
    if (auto* text = glui_testing::as<GLUI_StaticText>(c)) {
        s.text = text->get_text();
        s.tinted = text->get_tint() != nullptr;
        // The three components are copied, so the snapshot does not hang on the control's own tint
        // pointer, which restoreControls() may later set to null.
        if (s.tinted) std::copy(text->get_tint(), text->get_tint() + 3, s.tint);
    }
    if (auto* box = glui_testing::as<GLUI_TextBox>(c)) s.text = box->get_text();
    if (auto* group = glui_testing::as<GLUI_RadioGroup>(c)) s.choice = group->get_int_val();
    if (auto* rollout = glui_testing::as<GLUI_Rollout>(c)) s.open = rollout->is_open();
    if (auto* list = glui_testing::as<GLUI_List>(c)) {
        for (int i = 0; i < list->get_item_count(); i++) s.items.push_back(list->get_item_text(i));
        s.current = list->get_current_item();
        s.reversed = list->is_reversed();
    }
    if (auto* panel = glui_testing::as<GLUI_Panel>(c))
        for (const GLUI_Control* child : panel->children()) readControls(child, out);
}

// Parents before their children, so that a panel's enable or disable, which
// reaches everything inside it, is corrected where a child differs.
void restoreControls(GLUI_Control* c, const ProgramState& state) {
    // For a control that start-up did not have, control() records a failure and gives default
    // values, so the code below then disables it and clears its name.
    const ControlSnapshot& s = state.control(c);
    if (s.enabled)
        c->enable();
    else
        c->disable();
    c->set_visible(s.visible);
    c->set_name(s.name.c_str());
    if (auto* field = glui_testing::as<GLUI_EditText>(c)) {
        // Writes the live variable too.
        if (field->get_float_val() != s.value || field->get_text() != s.text) field->set_float_val(s.value);
        // Only the value is written back, and the field forms its text from it. A snapshot text
        // that the value does not reproduce therefore shows up here instead of leaking into the
        // next test.
        EXPECT_EQ(field->get_text(), s.text) << "a field's text that its value does not give";
    }
    if (auto* text = glui_testing::as<GLUI_StaticText>(c)) {
        text->set_text(s.text.c_str());
        text->set_tint(s.tinted ? s.tint : nullptr);
    }
    if (auto* box = glui_testing::as<GLUI_TextBox>(c)) box->set_text(s.text.c_str());
    if (auto* group = glui_testing::as<GLUI_RadioGroup>(c))
        if (group->get_int_val() != s.choice) group->set_int_val(s.choice);
    if (auto* rollout = glui_testing::as<GLUI_Rollout>(c)) glui_testing::setOpen(rollout, s.open);
    if (auto* list = glui_testing::as<GLUI_List>(c)) {
        // The list is rebuilt from its texts, with ids 1 to n by position: three items get 1, 2
        // and 3. The current item is set after the refill, since its index refers to the new
        // items.
        list->delete_all();
        for (size_t i = 0; i < s.items.size(); i++) list->add_item(static_cast<int>(i + 1), s.items[i].c_str());
        list->set_current_item(s.current);
        list->set_reversed(s.reversed);
    }
    if (auto* panel = glui_testing::as<GLUI_Panel>(c))
        for (GLUI_Control* child : panel->children()) restoreControls(child, state);
}

// read() and restore() both walk this list, so the controls put back are looked for in the same
// two trees that were recorded.
std::vector<GLUI*> panels() { return {primitivesPanel, transformationsPanel}; }

// Shared by the whole process: started keeps start-up from running twice, and startedWell keeps
// its outcome, so after a failed start each later test fails at once instead of trying again.
bool started = false;
bool startedWell = false;

// Holds defaults until the first SetUp() assigns the state it has read.
ProgramState& startUp() {
    static ProgramState state;
    return state;
}

}  // namespace

ProgramState ProgramState::read() {
    ProgramState v;
    // The :: is needed where a member has the same name as the program's variable: inside the
    // class the plain name means the member.
    v.showAxis = ::showAxis;
    v.showFloor = ::showFloor;
    v.showLocalAxes = ::showLocalAxes;
    v.showGuides = ::showGuides;
    v.azimuth = cameraAzimuth;
    v.elevation = cameraElevation;
    v.distance = cameraDistance;
    v.panX = ::panX;
    v.panY = ::panY;
    v.mouseState = ::mouseState;
    v.lastX = ::lastX;
    v.lastY = ::lastY;
    // The size and GL queries below answer for the current window, which may be a panel after
    // start-up.
    glutSetWindow(mainWindow);
    v.width = glutGet(GLUT_WINDOW_WIDTH);
    v.height = glutGet(GLUT_WINDOW_HEIGHT);
    // GL_POLYGON_MODE returns two values, front and back, so the array needs room for both. Only
    // the front one is kept, and restore() applies it to both faces.
    GLint polygon[2];
    glGetIntegerv(GL_SHADE_MODEL, &v.shade);
    glGetIntegerv(GL_POLYGON_MODE, polygon);
    v.polygon = polygon[0];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, v.clear);
    v.sceneEmpty = scene.empty();
    v.primitiveType = ::primitiveType;
    v.transformType = ::transformType;
    v.tx = ::tx;
    v.ty = ::ty;
    v.tz = ::tz;
    v.angle = ::angle;
    v.eulerOrder = ::eulerOrder;
    v.stepsLastFirst = ::stepsLastFirst;
    for (GLUI* window : panels()) readControls(window->get_main_panel(), v.controls);
    v.animMode = ::animMode;
    v.animStep = ::animStep;
    v.animStopRequested = ::animStopRequested;
    v.animX = ::animX;
    v.animY = ::animY;
    v.animZ = ::animZ;
    v.animAngle = ::animAngle;
    v.exercises = exerciseSet();
    return v;
}

const ControlSnapshot& ProgramState::control(const GLUI_Control* c) const {
    // Static, so the reference returned for an unknown control stays valid after the call.
    static const ControlSnapshot none;
    auto it = controls.find(c);
    EXPECT_NE(it, controls.end()) << "control not there at start-up";
    return it == controls.end() ? none : it->second;
}

// First brings edits and the animation to an end, then puts back scene, controls, variables, view
// and window size. The checks are EXPECT, not ASSERT, so one failure does not leave the remaining
// state of the previous test in place.
void ProgramState::restore() const {
    // An edit left open ends without a commit, as Escape ends it.
    for (GLUI* window : panels())
        if (glui_testing::editing(window)) glui_testing::typeKeys(window, "\x1b");
    EXPECT_TRUE(glui_testing::settle()) << "the panels did not come to rest";

    // A chain still running is retired: its pending step finds no animation
    // and does nothing, and a new chain's steps carry a new token.
    retireAnimation();

    // Start-up leaves the scene empty; the id counter keeps counting.
    EXPECT_TRUE(sceneEmpty) << "start-up left solids in the scene, which are not put back";
    scene.clear();

    // Comes before the live variables are assigned, because setting a field also writes its
    // variable; the saved values must have the last word.
    for (GLUI* window : panels()) restoreControls(window->get_main_panel(), *this);
    // The first exercise, none solved, no ghost.
    useExercises(exercises);
    // A test may have set a live variable without its control.
    ::primitiveType = primitiveType;
    ::transformType = transformType;
    ::tx = tx;
    ::ty = ty;
    ::tz = tz;
    ::angle = angle;
    ::eulerOrder = eulerOrder;
    ::stepsLastFirst = stepsLastFirst;
    // The pointer is over neither panel, as at start-up.
    for (GLUI* window : panels()) glui_testing::leave(window);

    ::showAxis = showAxis;
    ::showFloor = showFloor;
    ::showLocalAxes = showLocalAxes;
    ::showGuides = showGuides;
    // These have no saved value in ProgramState and go back to fixed ones.
    guideInput.rotationAxis = false;
    guideInput.trail.clear();
    stepGhost.shown = targetGhost.shown = false;
    cameraAzimuth = azimuth;
    cameraElevation = elevation;
    cameraDistance = distance;
    ::panX = panX;
    ::panY = panY;
    ::mouseState = mouseState;
    ::lastX = lastX;
    ::lastY = lastY;
    // The GL calls below change the context of the current window, so the main window is selected
    // again after the work on the panels.
    glutSetWindow(mainWindow);
    glShadeModel(shade);
    glPolygonMode(GL_FRONT_AND_BACK, polygon);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    showMenuChoices();
    if (glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height) {
        // The resize is only a request, carried out while the main loop runs, so the wait watches
        // for the new aspect. The cast avoids integer division, which would turn 1000 / 768 into
        // 1. When the size already matches, nothing is waited for.
        glutReshapeWindow(width, height);
        const double wanted = static_cast<double>(width) / height;
        EXPECT_TRUE(stepUntil([wanted] { return aspect == wanted; })) << "the main window kept another size";
    }
    // Stepping the loop can leave another window current, and glutPostRedisplay marks the current
    // one.
    glutSetWindow(mainWindow);
    glutPostRedisplay();
    EXPECT_TRUE(glui_testing::settle()) << "the panels did not come to rest";
    // Lets the test body begin with the main window current, whatever the last wait selected.
    glutSetWindow(mainWindow);
}

void ProgramTest::SetUp() {
    if (!started) {
        // Set before the attempt, so a failed start is not repeated.
        started = true;
        startedWell = startProgram("quorlen_window_tests");
        if (startedWell) startUp() = ProgramState::read();
    }
    // ASSERT leaves SetUp() here, so restore() does not run with a state that was never read.
    ASSERT_TRUE(startedWell) << "the program's window and panels were not laid out";
    startUp().restore();
}

// Returns the one shared state, which is meaningful only after a SetUp() that started the program
// well.
const ProgramState& ProgramTest::startUpState() { return startUp(); }

}  // namespace support
