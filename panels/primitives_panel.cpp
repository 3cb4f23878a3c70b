// The right subwindow: the creation form for the nine solids, Delete, and
// the file buttons.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

#include "panels/internal.h"
#include "persistence/persistence.h"
#include "solids/solids.h"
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

GLUI_RadioGroup* typeGroup = nullptr;

// The fields as the solid's row sets them.
void showFieldsOf(const Solid& solid) {
    GLUI_EditText* fields[4] = {paramField1, paramField2, paramField3, paramField4};
    for (int i = 0; i < 4; i++) {
        const SolidField& p = solid.fields[i];
        setField(fields[i], p.label != nullptr, p.value, p.label ? p.label : "");
    }
}

// The row of the chosen radio button; nullptr for none.
const Solid* chosenSolid() {
    return primitiveType >= 0 && static_cast<size_t>(primitiveType) < SOLIDS.size() ? &SOLIDS[primitiveType] : nullptr;
}

void changeType() {
    if (!chosenSolid()) return;
    showFieldsOf(*chosenSolid());
    glutPostRedisplay();
}

void createAction() {
    if (!chosenSolid()) return;
    createSolid(chosenSolid()->code, paramField1->get_float_val(), paramField2->get_float_val(),
                paramField3->get_float_val(), paramField4->get_float_val());
}

void deleteAction() {
    // Abandoned, not completed: the animated primitive is the one going.
    stopAnimation(false);
    scene.deleteCurrent();
    sceneChanged(SCENE_EDITED);
    followSceneInControls();
    glutPostRedisplay();
}

void saveAction() {
    if (animationRunning()) finishAndStopAnimation();
    saveScene();
    sceneChanged(SCENE_EDITED);
}

void loadAction() {
    FILE* file = openSceneFile();
    if (!file) {
        glutPostRedisplay();
        return;
    }
    // A damaged file has been reported and left the scene as it was.
    if (!loadScene(file)) {
        glutPostRedisplay();
        return;
    }
    stopAnimation(false);
    // The ids of the solids put out of the way name other solids now.
    hiddenSolids.clear();
    sceneChanged(SCENE_EDITED);
    followSceneInControls();
    glutPostRedisplay();
}

}  // namespace

void showSolidInPanel(int type, const float params[4]) {
    for (std::size_t i = 0; i < SOLIDS.size(); i++)
        if (SOLIDS[i].code == type) typeGroup->set_int_val(static_cast<int>(i));
    const Solid* solid = chosenSolid();
    if (!solid || solid->code != type) return;
    GLUI_EditText* fields[4] = {paramField1, paramField2, paramField3, paramField4};
    for (int i = 0; i < 4; i++) {
        const SolidField& f = solid->fields[i];
        setField(fields[i], f.label != nullptr, f.label ? params[i] : f.value, f.label ? f.label : "");
    }
}

void buildPrimitivesPanel() {
    primitivesPanel = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_RIGHT);
    GLUI_Panel* panel = primitivesPanel->add_panel("3D Primitives", GLUI_PANEL_EMBOSSED);
    typeGroup =
        primitivesPanel->add_radiogroup_to_panel(panel, &primitiveType, ID_PRIMITIVE_TYPE, primitivesPanelCallback);
    for (const Solid& solid : SOLIDS) primitivesPanel->add_radiobutton_to_group(typeGroup, solid.name);

    // A creation form only: no live variables, no callbacks.
    GLUI_EditText** fields[4] = {&paramField1, &paramField2, &paramField3, &paramField4};
    for (GLUI_EditText** field : fields) {
        *field = primitivesPanel->add_edittext_to_panel(panel, "", GLUI_EDITTEXT_FLOAT);
        (*field)->set_w(5);
    }
    // Labels, values and enabled states of the type the radio group starts on.
    showFieldsOf(SOLIDS[primitiveType]);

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
    case ID_PRIMITIVE_TYPE: changeType(); break;
    case ID_CREATE: createAction(); break;
    case ID_DELETE: deleteAction(); break;
    default: break;
    }
}

void fileButtonsCallback(int id) {
    switch (id) {
    case ID_SAVE: saveAction(); break;
    case ID_LOAD: loadAction(); break;
    default: break;
    }
}
