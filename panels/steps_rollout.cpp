// The rollout "Steps": the current solid's transformations in the order they
// were done, a selected step's own matrix and the product up to it, its
// ghost in the view and its line in the Code, and moving or removing it.
#include <GL/glut.h>

#include <algorithm>
#include <iterator>

#include "panels/internal.h"
#include "persistence/persistence.h"
#include "viewer/viewer.h"

GLUI_Rollout* stepsRollout = nullptr;
GLUI_List* stepsList = nullptr;
GLUI_Button* earlierButton = nullptr;
GLUI_Button* laterButton = nullptr;
GLUI_Button* removeButton = nullptr;
GLUI_Button* playButton = nullptr;
GLUI_Panel* stepDisplay = nullptr;
GLUI_Panel* afterStepDisplay = nullptr;
GLUI_StaticText* stepMatrixCells[4][4];
GLUI_StaticText* afterStepMatrixCells[4][4];

namespace {

// The Steps rollout's own state: the selected step (0 for none) and the
// solid it belongs to, as its id: another current solid, even one in the
// same place of the list, clears it.
struct StepsSelection {
    std::size_t step = 0;
    int solid = -1;
};
StepsSelection selection;

// The marks of a group's rows, first to last, in place of the gap after
// the number: the three read as one bracket.
const char* const GROUP_MARKS[4] = {"  ", " [ ", " | ", " ] "};

}  // namespace

std::string describeStep(std::size_t k, const Transformation& t, int solid) {
    const Axis v = t.type == ROTATE ? writtenAxis(t.x, t.y, t.z, 2) : Axis{t.x, t.y, t.z};
    const std::string x = formatMatrixValue(v.x), y = formatMatrixValue(v.y), z = formatMatrixValue(v.z);
    const std::string xyz = "(" + x + ", " + y + ", " + z + ")";
    std::string text = std::to_string(k) + GROUP_MARKS[groupPlace(solid, k)];
    switch (t.type) {
    case TRANSLATE: return text + "Translate " + xyz;
    case ROTATE: return text + "Rotate " + formatMatrixValue(t.angle) + " about " + xyz;
    case SCALE: return text + "Scale " + xyz;
    default: return text + "Code " + std::to_string(t.type) + ", no effect";
    }
}

namespace {

void setEnabled(GLUI_Control* c, bool enabled) {
    if (enabled)
        c->enable();
    else
        c->disable();
}

void clearSelection() { selection = StepsSelection(); }

// Whether the selection still names a step of the current solid.
bool selectionHolds() {
    const Primitive* p = scene.currentPrimitive();
    return p && p->id == selection.solid && selection.step <= p->stepCount();
}

// The step displays and the ghost of the selected step.
void showSelection() {
    const Primitive* p = scene.currentPrimitive();
    const std::size_t selected = selection.step;
    if (!p || selected == 0) {
        stepDisplay->set_name("Step");
        afterStepDisplay->set_name("After step");
        showMatrix(stepMatrixCells, IDENTITY_MATRIX);
        showMatrix(afterStepMatrixCells, IDENTITY_MATRIX);
        stepGhost.shown = false;
        return;
    }
    float own[16];
    stepsMatrix(*p, selected, selected, own);
    const float* after = afterStepOfCurrent(selected);
    const std::string k = std::to_string(selected);
    stepDisplay->set_name(("Step " + k).c_str());
    afterStepDisplay->set_name(("After step " + k).c_str());
    showMatrix(stepMatrixCells, own);
    showMatrix(afterStepMatrixCells, after);
    stepGhost.type = p->type;
    for (int i = 0; i < 4; i++) stepGhost.params[i] = p->param(i);
    for (int i = 0; i < 16; i++) stepGhost.matrix[i] = after[i];
    for (int i = 0; i < 3; i++) stepGhost.colour[i] = STEP_GHOST_COLOUR[i];
    stepGhost.shown = true;
}

// The texts of rows first, first + 1, ... (row i shows step i + 1) of the
// current solid, in one walk from the nearer end of its list.
void rowTexts(int first, int count, std::vector<std::string>& texts) {
    texts.assign(static_cast<std::size_t>(std::max(count, 0)), std::string());
    const Primitive* p = scene.currentPrimitive();
    if (!p || first < 0 || count <= 0) return;
    const std::size_t n = p->stepCount();
    const std::size_t low = static_cast<std::size_t>(first) + 1;
    const std::size_t high = std::min(n, low + texts.size() - 1);
    if (low > high) return;
    // Step k lies n - k places from the front, the newest.
    const std::size_t from = n - high;
    auto t = from <= n / 2 ? std::next(p->transformations.begin(), static_cast<std::ptrdiff_t>(from))
                           : std::prev(p->transformations.end(), static_cast<std::ptrdiff_t>(n - from));
    for (std::size_t k = high; k >= low; k--, ++t) texts[k - low] = describeStep(k, *t, p->id);
}

// The rows of the current solid's steps and the selected one among them; a
// selection that no longer holds is cleared. A solid of a million steps has
// a million rows: only those in view are written, and only while someone
// can read them.
void showRows() {
    const Primitive* p = scene.currentPrimitive();
    if (!selectionHolds()) clearSelection();
    const std::size_t n = p && stepsRollout->is_open() ? p->stepCount() : 0;
    stepsList->set_items(static_cast<int>(n), rowTexts);
    stepsList->set_current_item(static_cast<int>(selection.step) - 1);
}

// The row of the step that a running Do or Undo has just changed: the
// newest, or the middle of a group about the centre.
void showAnimatedStep() {
    const Primitive* p = scene.currentPrimitive();
    if (!p || p->transformations.empty() || !stepsRollout->is_open()) return;
    const int n = static_cast<int>(p->stepCount());
    stepsList->set_items(n, rowTexts);
    stepsList->set_current_item(static_cast<int>(selection.step) - 1);
    const std::size_t animated = animatedStep();
    stepsList->show_item(animated > 0 ? static_cast<int>(animated) - 1 : n - 1);
}

// Steps as a view of the scene: its rows follow every change, and its own
// displays follow an animation's steps too.
void followInSteps(unsigned what) {
    if (what & ANIMATION_STEPPED) showAnimatedStep();
    if (what & SCENE_EDITED) showRows();
    if (what & (SCENE_EDITED | STEP_SELECTED)) showSelection();
    if (what & (SCENE_EDITED | STEP_SELECTED | RUNNING_CHANGED)) updateStepControls();
}

void selectClicked() {
    const std::size_t clicked = static_cast<std::size_t>(stepsList->get_current_item() + 1);
    const Primitive* p = scene.currentPrimitive();
    // A second click on the selected row takes the selection back.
    if (!p || clicked == 0 || clicked == selection.step) {
        clearSelection();
        stepsList->set_current_item(-1);
    } else {
        selection.step = clicked;
        selection.solid = p->id;
    }
    sceneChanged(STEP_SELECTED);
    redisplayMainWindow();
}

void moveSelected(int id) {
    if (animationRunning() || selection.step == 0) return;
    bool moved = false;
    switch (id) {
    case ID_EARLIER:
        moved = selection.step > 1 && scene.swapSteps(selection.step - 1);
        if (moved) selection.step--;
        break;
    case ID_LATER:
        moved = scene.swapSteps(selection.step);
        if (moved) selection.step++;
        break;
    case ID_REMOVE:
        moved = scene.removeStep(selection.step);
        if (moved) clearSelection();
        break;
    default: break;
    }
    if (!moved) return;
    // The steps as they were grouped, and the path they took, are gone.
    forgetStepGroups(scene.currentPrimitive()->id);
    clearTrail();
    updateUndoButton();
    sceneChanged(SCENE_EDITED);
    redisplayMainWindow();
}

}  // namespace

void buildStepsRollout(GLUI_Panel* panel) {
    // Greyed with the rest until the scene holds a primitive.
    stepsRollout = transformationsPanel->add_rollout_to_panel(panel, "Steps", 0, GLUI_PANEL_EMBOSSED, ID_STEPS_ROLLOUT,
                                                              stepsCallback);
    buildStepsOrder(stepsRollout);
    stepsList = transformationsPanel->add_list_to_panel(stepsRollout, true, ID_STEPS, stepsCallback);
    GLUI_Panel* buttons = transformationsPanel->add_panel_to_panel(stepsRollout, "", GLUI_PANEL_NONE);
    earlierButton = transformationsPanel->add_button_to_panel(buttons, "Earlier", ID_EARLIER, stepsCallback);
    transformationsPanel->add_column_to_panel(buttons, 0);
    laterButton = transformationsPanel->add_button_to_panel(buttons, "Later", ID_LATER, stepsCallback);
    transformationsPanel->add_column_to_panel(buttons, 0);
    removeButton = transformationsPanel->add_button_to_panel(buttons, "Remove", ID_REMOVE, stepsCallback);
    for (GLUI_Button* b : {earlierButton, laterButton, removeButton}) {
        b->set_w(60);
        b->disable();
    }
    playButton = transformationsPanel->add_button_to_panel(stepsRollout, "Play", ID_PLAY, stepsCallback);
    playButton->disable();
    buildStepEdit(stepsRollout);
    GLUI_Master.set_press_func(stopReplay);
    stepDisplay = buildMatrixDisplay(stepsRollout, "Step", stepMatrixCells);
    afterStepDisplay = buildMatrixDisplay(stepsRollout, "After step", afterStepMatrixCells);
    updateStepControls();
    followScene(SCENE_EDITED | ANIMATION_STEPPED | RUNNING_CHANGED | STEP_SELECTED, followInSteps);
}

void stepsCallback(int id) {
    switch (id) {
    case ID_STEPS: selectClicked(); break;
    case ID_PLAY: playAction(); break;
    case ID_STEPS_ROLLOUT:
        // What is not shown is not selected: no ghost without its row.
        if (!stepsRollout->is_open()) clearSelection();
        showRows();
        sceneChanged(STEP_SELECTED);
        redisplayMainWindow();
        break;
    default: moveSelected(id); break;
    }
}

void updateStepControls() {
    const bool running = animationRunning();
    const Primitive* p = scene.currentPrimitive();
    const std::size_t n = p ? p->stepCount() : 0;
    const std::size_t selected = selection.step;
    setEnabled(earlierButton, !running && selected > 1);
    setEnabled(laterButton, !running && selected >= 1 && selected < n);
    setEnabled(removeButton, !running && selected >= 1);
    setEnabled(playButton, !running && n > 0);
    // Greyed without a selection; with one, drawn normally, as New and
    // Composed are.
    setEnabled(stepDisplay, selected > 0);
    setEnabled(afterStepDisplay, selected > 0);
}

std::size_t markedStep() { return selectionHolds() ? selection.step : 0; }
