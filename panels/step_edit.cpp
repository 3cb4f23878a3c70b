// The selected step changed in place: its values in fields labelled as the
// transformations panel labels them, taken at once, with no animation; and
// whether it commutes with the next step.
#include <GL/glut.h>

#include <cmath>
#include <string>

#include "panels/internal.h"
#include "viewer/viewer.h"

GLUI_Panel* stepEditPanel = nullptr;
GLUI_EditText* stepFields[4] = {};
GLUI_StaticText* commuteText = nullptr;

namespace {

// The fields' live values, the step's x, y, z and angle.
struct StepEdit {
    float values[4] = {};
};
StepEdit edit;

// By transformation type, as the transformations panel labels its fields;
// no label: the field is not shown.
const char* const LABELS[3][4] = {
    {"Tx", "Ty", "Tz", nullptr},
    {"X", "Y", "Z", "Angle"},
    {"Sx", "Sy", "Sz", nullptr},
};
// What a drag sideways changes per pixel: a readable pace, a tenth with Shift.
constexpr float DRAG_UNITS = 0.05f;
constexpr float DRAG_DEGREES = 1;
// Products that differ by no more than this in any element are the same.
constexpr float COMMUTE_TOLERANCE = 0.001f;

const Transformation* selectedStep() {
    const Primitive* p = scene.currentPrimitive();
    const std::size_t k = markedStep();
    return p && k > 0 ? p->step(k) : nullptr;
}

bool editable(const Transformation* t) { return t && t->type >= TRANSLATE && t->type <= SCALE; }

// The product of steps k and k + 1 done in either order.
bool commutes(const Transformation& first, const Transformation& second) {
    float done[16], swapped[16];
    glMatrixOf(
        [&] {
            second.apply();
            first.apply();
        },
        done);
    glMatrixOf(
        [&] {
            first.apply();
            second.apply();
        },
        swapped);
    for (int i = 0; i < 16; i++)
        if (std::fabs(done[i] - swapped[i]) > COMMUTE_TOLERANCE) return false;
    return true;
}

void showCommute() {
    const Primitive* p = scene.currentPrimitive();
    const std::size_t k = markedStep();
    const bool shown = p && k > 0 && k < p->stepCount();
    if (shown) {
        const std::string steps = "Steps " + std::to_string(k) + " and " + std::to_string(k + 1);
        commuteText->set_text(
            (steps + (commutes(*p->step(k), *p->step(k + 1)) ? " commute" : " do not commute")).c_str());
    }
    commuteText->set_visible(shown);
}

void followInStepEdit(unsigned what) {
    const Transformation* t = selectedStep();
    const bool shown = editable(t);
    if (what & (SCENE_EDITED | STEP_SELECTED)) {
        if (shown) {
            const float values[4] = {t->x, t->y, t->z, t->angle};
            for (int i = 0; i < 4; i++) {
                const char* label = LABELS[t->type - TRANSLATE][i];
                stepFields[i]->set_visible(label != nullptr);
                if (!label) continue;
                if (stepFields[i]->get_float_val() != values[i]) stepFields[i]->set_float_val(values[i]);
                if (stepFields[i]->get_name() != label) stepFields[i]->set_name(label);
                stepFields[i]->set_drag_rate(i == 3 ? DRAG_DEGREES : DRAG_UNITS);
            }
        }
        stepEditPanel->set_visible(shown);
        showCommute();
    }
    // Greyed while an animation runs, as Earlier, Later and Remove are.
    if (animationRunning())
        stepEditPanel->disable();
    else
        stepEditPanel->enable();
}

}  // namespace

void stepFieldCallback(int) {
    const Transformation* old = selectedStep();
    if (!editable(old) || animationRunning()) return;
    const float* v = edit.values;
    const Transformation t(old->type, v[0], v[1], v[2], old->type == ROTATE ? v[3] : old->angle);
    if (t.x == old->x && t.y == old->y && t.z == old->z && t.angle == old->angle) return;
    scene.setStep(markedStep(), t);
    // The old path belongs to steps that are no longer there.
    clearTrail();
    sceneChanged(SCENE_EDITED);
    redisplayMainWindow();
}

void buildStepEdit(GLUI_Panel* rollout) {
    GLUI* gui = rollout->get_glui();
    // Two to a line, in two columns: x and z, then y and the angle.
    stepEditPanel = gui->add_panel_to_panel(rollout, "", GLUI_PANEL_NONE);
    const int ids[4] = {ID_STEP_X, ID_STEP_Y, ID_STEP_Z, ID_STEP_ANGLE};
    for (int i : {0, 2, 1, 3}) {
        if (i == 1) gui->add_column_to_panel(stepEditPanel, 0);
        stepFields[i] = gui->add_edittext_to_panel(stepEditPanel, LABELS[ROTATE - TRANSLATE][i], GLUI_EDITTEXT_FLOAT,
                                                   &edit.values[i], ids[i], stepFieldCallback);
        stepFields[i]->set_w(5);
    }
    stepEditPanel->set_visible(false);
    commuteText = gui->add_statictext_to_panel(rollout, "");
    commuteText->set_visible(false);
    followScene(SCENE_EDITED | STEP_SELECTED | RUNNING_CHANGED, followInStepEdit);
}
