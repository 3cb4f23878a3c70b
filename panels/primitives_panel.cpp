// The right subwindow: the creation form for the nine solids, Delete, and
// the file buttons.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

#include "panels/internal.h"
#include "persistence/persistence.h"
#include "viewer/viewer.h"

GLUI* primitivesPanel = nullptr;
int primitiveType = 0;
GLUI_EditText* paramField1 = nullptr;
GLUI_EditText* paramField2 = nullptr;
GLUI_EditText* paramField3 = nullptr;
GLUI_EditText* paramField4 = nullptr;
GLUI_Button* deleteButton = nullptr;
GLUI_Button* saveButton = nullptr;

namespace {

const char* const SAVE_FILE = "data.save";

struct ParamSetting {
    const char* label;  // nullptr: the field is off (disabled, no label, 0)
    float value;
};

constexpr ParamSetting OFF = {nullptr, 0};

// Indexed by primitiveType, then by field.
const ParamSetting PARAM_SETTINGS[9][4] = {
    {{"Radius", 1}, {"Slices", 10}, {"Stacks", 10}, OFF},
    {{"Size", 1}, OFF, OFF, OFF},
    {{"Base", 1}, {"Height", 1}, {"Slices", 10}, {"Stacks", 10}},
    {{"InnerR", 1}, {"OuterR", 1}, {"Slices", 10}, {"Stacks", 10}},
    {{"Size", 1}, OFF, OFF, OFF},
    {OFF, OFF, OFF, OFF},
    {OFF, OFF, OFF, OFF},
    {OFF, OFF, OFF, OFF},
    {OFF, OFF, OFF, OFF},
};

const char* const TYPE_NAMES[9] = {"Sphere",       "Cube",       "Cone",        "Torus",      "Teapot",
                                   "Dodecahedron", "Octahedron", "Tetrahedron", "Icosahedron"};

void disableSceneControls() {
    deleteButton->disable();
    saveButton->disable();
    transformationsPanel->disable();
}

void changeType() {
    if (primitiveType < 0 || primitiveType > 8) return;
    GLUI_EditText* fields[4] = {paramField1, paramField2, paramField3, paramField4};
    for (int i = 0; i < 4; i++) {
        const ParamSetting& s = PARAM_SETTINGS[primitiveType][i];
        setField(fields[i], s.label != nullptr, s.value, s.label ? s.label : "");
    }
    glutPostRedisplay();
}

void createAction() {
    if (animMode != 0) {
        finishAnimation();
        animStopRequested = 1;
    }
    const float p1 = paramField1->get_float_val();
    const float p2 = paramField2->get_float_val();
    const float p3 = paramField3->get_float_val();
    const float p4 = paramField4->get_float_val();
    scene.createPrimitive(primitiveType + 8, p1, p2, p3, p4);
    enableTransformationsPanel();
    saveButton->enable();
    deleteButton->enable();
    undoButton->disable();
    refreshComposedMatrix();
    glutPostRedisplay();
}

void deleteAction() {
    // Abandoned, not completed: the animated primitive is the one going.
    if (animMode != 0) animStopRequested = 1;
    scene.deleteCurrent();
    refreshComposedMatrix();
    if (scene.empty()) {
        saveButton->disable();
        transformationsPanel->disable();
        deleteButton->disable();
    } else {
        doButton->enable();
        updateUndoButton();
    }
    glutPostRedisplay();
}

void saveAction() {
    if (animMode != 0) completeAnimation();
    saveScene();
    refreshComposedMatrix();
}

void loadAction() {
    FILE* file = std::fopen(SAVE_FILE, "r");
    if (!file) {
        std::printf("File %s not found\n", SAVE_FILE);
        // Seen at once also when the console is a pipe or a log file.
        std::fflush(stdout);
        glutPostRedisplay();
        return;
    }
    // A damaged file has been reported and left the scene as it was.
    if (!loadScene(file)) {
        glutPostRedisplay();
        return;
    }
    if (animMode != 0) animStopRequested = 1;
    refreshComposedMatrix();
    if (scene.empty()) {
        disableSceneControls();
    } else {
        deleteButton->enable();
        saveButton->enable();
        enableTransformationsPanel();
        updateUndoButton();
    }
    glutPostRedisplay();
}

}  // namespace

void buildPrimitivesPanel() {
    primitivesPanel = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_RIGHT);
    GLUI_Panel* panel = primitivesPanel->add_panel("3D Primitives", GLUI_PANEL_EMBOSSED);
    GLUI_RadioGroup* group =
        primitivesPanel->add_radiogroup_to_panel(panel, &primitiveType, ID_PRIMITIVE_TYPE, primitivesPanelCallback);
    for (const char* name : TYPE_NAMES) primitivesPanel->add_radiobutton_to_group(group, name);

    // A creation form only: no live variables, no callbacks.
    paramField1 = primitivesPanel->add_edittext_to_panel(panel, "Radius", GLUI_EDITTEXT_FLOAT);
    paramField2 = primitivesPanel->add_edittext_to_panel(panel, "Slices", GLUI_EDITTEXT_FLOAT);
    paramField3 = primitivesPanel->add_edittext_to_panel(panel, "Stacks", GLUI_EDITTEXT_FLOAT);
    paramField4 = primitivesPanel->add_edittext_to_panel(panel, "", GLUI_EDITTEXT_FLOAT);
    paramField4->disable();
    paramField1->set_w(5);
    paramField2->set_w(5);
    paramField3->set_w(5);
    paramField4->set_w(5);
    paramField1->set_float_val(1);
    paramField2->set_float_val(10);
    paramField3->set_float_val(10);

    primitivesPanel->add_button_to_panel(panel, "Create", ID_CREATE, primitivesPanelCallback);
    primitivesPanel->add_separator_to_panel(panel);
    deleteButton = primitivesPanel->add_button_to_panel(panel, "Delete", ID_DELETE, primitivesPanelCallback);
    deleteButton->disable();

    GLUI_Panel* filePanel = primitivesPanel->add_panel("File", GLUI_PANEL_EMBOSSED);
    primitivesPanel->add_button_to_panel(filePanel, "Load", ID_LOAD, fileButtonsCallback);
    saveButton = primitivesPanel->add_button_to_panel(filePanel, "Save", ID_SAVE, fileButtonsCallback);
    saveButton->disable();
    primitivesPanel->add_separator_to_panel(filePanel);
    primitivesPanel->add_button_to_panel(filePanel, "Quit", ID_QUIT, std::exit);

    primitivesPanel->set_main_gfx_window(mainWindow);
}

void primitivesPanelCallback(int id) {
    switch (id) {
    case ID_PRIMITIVE_TYPE:
        changeType();
        break;
    case ID_CREATE:
        createAction();
        break;
    case ID_DELETE:
        deleteAction();
        break;
    default:
        break;
    }
}

void fileButtonsCallback(int id) {
    switch (id) {
    case ID_SAVE:
        saveAction();
        break;
    case ID_LOAD:
        loadAction();
        break;
    default:
        break;
    }
}
