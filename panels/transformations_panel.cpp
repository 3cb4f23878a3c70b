// The left subwindow: transformation type, its four fields, Do and Undo, the
// "New" and "Composed" matrix displays, the Code and the Steps.
#include <GL/glut.h>

#include <utility>

#include "panels/internal.h"
#include "persistence/persistence.h"
#include "viewer/viewer.h"

GLUI* transformationsPanel = nullptr;
int transformType = 0;
float tx = 0, ty = 0, tz = 0, angle = 0;
GLUI_EditText* txField = nullptr;
GLUI_EditText* tyField = nullptr;
GLUI_EditText* tzField = nullptr;
GLUI_EditText* angleField = nullptr;
GLUI_Button* doButton = nullptr;
GLUI_Button* undoButton = nullptr;
int aboutChoice = ABOUT_ORIGIN;
GLUI_Panel* aboutPanel = nullptr;
GLUI_RadioGroup* aboutGroup = nullptr;
GLUI_Rollout* matricesRollout = nullptr;
GLUI_StaticText* newMatrixCells[4][4];
GLUI_StaticText* composedMatrixCells[4][4];
GLUI_Rollout* codeRollout = nullptr;
GLUI_TextBox* codeText = nullptr;

namespace {

// The Code box's width in characters: the longest line whose numbers have
// up to three digits before the point fits whole, the marker, the call and
// the step's note ("==> glRotatef (-123.456,-123.456,-123.456,-123.456);
// /* step 999 */"); a longer one scrolls sideways, and the panel keeps its
// width.
const int CODE_COLUMNS = 68;

struct FieldSetting {
    bool enabled;
    float value;
    const char* label;
};

// Indexed by transformType, then by field.
const FieldSetting FIELD_SETTINGS[TRANSFORM_BUTTON_COUNT][4] = {
    {{true, 0, "Tx"}, {true, 0, "Ty"}, {true, 0, "Tz"}, {false, 0, ""}},
    {{true, 0, "X"}, {true, 1, "Y"}, {true, 0, "Z"}, {true, 0, "Angle"}},
    {{true, 1, "Sx"}, {true, 1, "Sy"}, {true, 1, "Sz"}, {false, 0, ""}},
};

void changeType() {
    if (transformType < 0 || transformType >= TRANSFORM_BUTTON_COUNT) return;
    GLUI_EditText* fields[4] = {txField, tyField, tzField, angleField};
    for (int i = 0; i < 4; i++) {
        const FieldSetting& s = FIELD_SETTINGS[transformType][i];
        setField(fields[i], s.enabled, s.value, s.label);
    }
    aboutPanel->set_visible(transformType != TRANSLATE_BUTTON);
    refreshNewMatrix(ID_TRANSFORM_TYPE);
}

// A solid of a million transformations has a text of tens of megabytes:
// it is built only while someone can read it.
void refreshCode() {
    std::string code;
    int line = -1;
    const Primitive* p = scene.currentPrimitive();
    if (p && codeRollout->is_open()) code = primitiveCodeWithSteps(*p, markedStep(), &line, &stepGroupsOf(p->id));
    // Lines, not line ends: the last one would add an empty line.
    if (!code.empty() && code.back() == '\n') code.pop_back();
    codeText->set_text(std::move(code));
    // The marked step's call is brought into view.
    if (line >= 0) codeText->show_line(line);
}

}  // namespace

void buildTransformationsPanel() {
    transformationsPanel = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_LEFT);
    // Disabled before any control exists, so every control starts greyed.
    transformationsPanel->disable();
    GLUI_Panel* panel = transformationsPanel->add_panel("Transformations", GLUI_PANEL_EMBOSSED);

    GLUI_RadioGroup* group = transformationsPanel->add_radiogroup_to_panel(panel, &transformType, ID_TRANSFORM_TYPE,
                                                                           transformationsCallback);
    transformationsPanel->add_radiobutton_to_group(group, "Translate");
    transformationsPanel->add_radiobutton_to_group(group, "Rotate");
    transformationsPanel->add_radiobutton_to_group(group, "Scale");

    // The fields of the type the radio group starts on, greyed with the
    // rest: a type choice's settings without its enabling.
    GLUI_EditText** fields[4] = {&txField, &tyField, &tzField, &angleField};
    float* values[4] = {&tx, &ty, &tz, &angle};
    const int ids[4] = {ID_TX, ID_TY, ID_TZ, ID_ANGLE};
    for (int i = 0; i < 4; i++) {
        const FieldSetting& s = FIELD_SETTINGS[transformType][i];
        GLUI_EditText* field = transformationsPanel->add_edittext_to_panel(panel, s.label, GLUI_EDITTEXT_FLOAT,
                                                                           values[i], ids[i], refreshNewMatrix);
        if (!s.enabled) field->disable();
        field->set_float_val(s.value);
        field->set_w(5);
        *fields[i] = field;
    }
    axisText = transformationsPanel->add_statictext_to_panel(panel, "");
    axisText->set_visible(false);
    // Only where it means something: a translation moves every point alike.
    aboutPanel = transformationsPanel->add_panel_to_panel(panel, "About", GLUI_PANEL_EMBOSSED);
    aboutGroup =
        transformationsPanel->add_radiogroup_to_panel(aboutPanel, &aboutChoice, ID_ABOUT, transformationsCallback);
    transformationsPanel->add_radiobutton_to_group(aboutGroup, "Origin");
    transformationsPanel->add_radiobutton_to_group(aboutGroup, "Centre");
    aboutPanel->set_visible(transformType != TRANSLATE_BUTTON);

    doButton = transformationsPanel->add_button_to_panel(panel, "Do", ID_DO, transformationsCallback);
    undoButton = transformationsPanel->add_button_to_panel(panel, "Undo", ID_UNDO, transformationsCallback);
    undoButton->disable();
    transformationsPanel->add_separator_to_panel(panel);

    matricesRollout = transformationsPanel->add_rollout_to_panel(panel, "Matrices", 0, GLUI_PANEL_EMBOSSED);
    // The view beside the panel does not jump as the numbers change.
    matricesRollout->set_keep_width(true);
    buildMatrixDisplay(matricesRollout, "New", newMatrixCells);
    buildMatrixDisplay(matricesRollout, "Composed", composedMatrixCells);
    buildReadout(matricesRollout);
    followScene(SCENE_EDITED, [](unsigned) { refreshComposedMatrix(); });

    // Greyed with the rest until the scene holds a primitive.
    codeRollout = transformationsPanel->add_rollout_to_panel(panel, "Code", 0, GLUI_PANEL_EMBOSSED, ID_CODE,
                                                             transformationsCallback);
    codeText = transformationsPanel->add_textbox_to_panel(codeRollout, CODE_COLUMNS);
    codeText->set_font(GLUT_BITMAP_8_BY_13);
    // The Code marks the selected step too.
    followScene(SCENE_EDITED | STEP_SELECTED, [](unsigned) { refreshCode(); });
    buildStepsRollout(panel);

    transformationsPanel->set_main_gfx_window(mainWindow);
}

void transformationsCallback(int id) {
    switch (id) {
    case ID_TRANSFORM_TYPE: changeType(); break;
    case ID_DO: doAction(); break;
    case ID_UNDO: undoAction(); break;
    case ID_CODE: refreshCode(); break;
    default: break;
    }
}

void refreshNewMatrix(int) {
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            newMatrixCells[r][c]->set_text(r == c ? "1" : "0");
            newMatrixCells[r][c]->set_w(2);
        }
    }
    const float values[3] = {tx, ty, tz};
    switch (transformType) {
    case TRANSLATE_BUTTON:
        for (int r = 0; r < 3; r++) newMatrixCells[r][3]->set_text(formatMatrixValue(values[r]).c_str());
        break;
    case SCALE_BUTTON:
        for (int r = 0; r < 3; r++) newMatrixCells[r][r]->set_text(formatMatrixValue(values[r]).c_str());
        break;
    case ROTATE_BUTTON: {
        // GL normalises the axis and does the trigonometry.
        float m[16];
        rotationMatrix(angle, tx, ty, tz, m);
        showMatrix(newMatrixCells, m);
        break;
    }
    default: break;
    }
    matricesRollout->set_w(2);
    showRotationAxis();
    glutPostRedisplay();
}

void refreshComposedMatrix() { showMatrix(composedMatrixCells, composedOfCurrent()); }

void enableTransformationsPanel() {
    transformationsPanel->enable();
    if (transformType != ROTATE_BUTTON) angleField->disable();
    updateStepControls();
}
