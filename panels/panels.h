// The two control panels, the matrix displays and the Do/Undo animation.
#pragma once

#include <string>
#include <vector>

#include "exercises/exercises.h"
#include "glui/glui.h"
#include "scene/scene.h"

// ---- control ids, one numbering for all controls
constexpr int ID_SAVE = 5;
constexpr int ID_LOAD = 6;
constexpr int ID_QUIT = 7;
// Quit's exit status. Its callback is exit itself, which GLUI hands the
// button's id: the two stay equal.
constexpr int QUIT_STATUS = 7;
static_assert(ID_QUIT == QUIT_STATUS, "Quit exits with its own id");
constexpr int ID_DELETE = 18;
constexpr int ID_CREATE = 19;
constexpr int ID_PRIMITIVE_TYPE = 20;
constexpr int ID_TRANSFORM_TYPE = 21;
constexpr int ID_DO = 22;
constexpr int ID_UNDO = 23;
constexpr int ID_TX = 24;
constexpr int ID_TY = 25;
constexpr int ID_TZ = 26;
constexpr int ID_ANGLE = 27;
constexpr int ID_CODE = 28;
constexpr int ID_STEPS = 29;
constexpr int ID_EARLIER = 30;
constexpr int ID_LATER = 31;
constexpr int ID_REMOVE = 32;
constexpr int ID_STEPS_ROLLOUT = 33;
constexpr int ID_EULER_ORDER = 34;
constexpr int ID_READING_ORDER = 35;
constexpr int ID_ABOUT = 36;
constexpr int ID_PLAY = 37;
constexpr int ID_STEP_X = 50;
constexpr int ID_STEP_Y = 51;
constexpr int ID_STEP_Z = 52;
constexpr int ID_STEP_ANGLE = 53;
constexpr int ID_EXERCISE_START = 40;
constexpr int ID_EXERCISE_PREVIOUS = 41;
constexpr int ID_EXERCISE_NEXT = 42;
constexpr int ID_EXERCISE_HINT = 43;
constexpr int ID_EXERCISE_RELOAD = 44;
constexpr int ID_EXERCISE_ROLLOUT = 45;

// ---- primitives panel (right)
extern GLUI* primitivesPanel;
extern int primitiveType;
extern GLUI_EditText* paramField1;
extern GLUI_EditText* paramField2;
extern GLUI_EditText* paramField3;
extern GLUI_EditText* paramField4;
extern GLUI_Button* deleteButton;
extern GLUI_Button* saveButton;

void buildPrimitivesPanel();
void primitivesPanelCallback(int id);
void fileButtonsCallback(int id);

// ---- the rollout "Exercise" of the primitives panel, below File
extern GLUI_Rollout* exerciseRollout;
extern GLUI_StaticText* exerciseCountText;  // "Exercise k of N"
// "Solved" (or "Solved with hints") once matched in this run.
extern GLUI_StaticText* exerciseSolvedText;
extern GLUI_StaticText* exerciseTaskText;
extern GLUI_Button* exerciseStartButton;
extern GLUI_Button* exercisePreviousButton;
extern GLUI_Button* exerciseNextButton;
// A press shows the target's matrix, a second the first step of a
// solution, below the status.
extern GLUI_Button* exerciseHintButton;
// Reads exercises.txt again, as start-up does.
extern GLUI_Button* exerciseReloadButton;
extern GLUI_StaticText* exerciseHintText;
// Why exercises.txt was refused, or that the record could not be written;
// not shown while all is well.
extern GLUI_StaticText* exerciseNoticeText;
extern GLUI_StaticText* exerciseStatusText;  // "Not started", "Matched" or "Not matched"

// Closed, with the exercises of "exercises.txt" in the working directory,
// or else the built-in ones; in the primitives panel, once it is built.
void buildExerciseRollout();
// The exercises that the rollout goes through: it shows the first, none
// solved, without a ghost.
void useExercises(std::vector<Exercise> set);
const std::vector<Exercise>& exerciseSet();
// Whether the current primitive matches the exercise shown, in the status
// and in its ghost's colour; it follows every change of the scene.
void refreshExerciseStatus();
void exerciseCallback(int id);

// ---- the views that follow the scene (Composed, Steps, Code, the exercise
// status, the ghosts)
// What changed, as bits: each view follows the changes it names.
// Solids, the current one or its steps, by an action or an animation's end.
constexpr unsigned SCENE_EDITED = 1;
// A running Do or Undo has replaced the newest step.
constexpr unsigned ANIMATION_STEPPED = 2;
// An animation started or was stopped.
constexpr unsigned RUNNING_CHANGED = 4;
// The step selected in Steps, or whether its rows are shown.
constexpr unsigned STEP_SELECTED = 8;
// Whoever changed one of these says so: every view that follows it is
// refreshed.
void sceneChanged(unsigned what);

// ---- transformations panel and matrix displays (left)
// The type radio buttons, in the order of the type codes.
constexpr int TRANSLATE_BUTTON = 0;
constexpr int ROTATE_BUTTON = 1;
constexpr int SCALE_BUTTON = 2;
constexpr int TRANSFORM_BUTTON_COUNT = 3;
// The transformation type code of a type radio button.
constexpr int transformCodeOf(int button) { return button + TRANSLATE; }

extern GLUI* transformationsPanel;
extern int transformType;  // the type radio button chosen
extern float tx, ty, tz, angle;
extern GLUI_EditText* txField;
extern GLUI_EditText* tyField;
extern GLUI_EditText* tzField;
extern GLUI_EditText* angleField;
extern GLUI_Button* doButton;
extern GLUI_Button* undoButton;
// "About": what a Do of Rotate or Scale turns or scales about. "Origin",
// the world's; "Centre", the solid's own, where its Composed matrix puts
// its origin: three steps, the move there, the turn, the move back.
constexpr int ABOUT_ORIGIN = 0;
constexpr int ABOUT_CENTRE = 1;
// Shown for Rotate and Scale only.
extern int aboutChoice;
extern GLUI_Panel* aboutPanel;
extern GLUI_RadioGroup* aboutGroup;
extern GLUI_Rollout* matricesRollout;
extern GLUI_StaticText* newMatrixCells[4][4];
extern GLUI_StaticText* composedMatrixCells[4][4];
// The rollout "Code" and its text: the current primitive's block of the
// export, one line each, while the rollout is open; empty while it is closed.
extern GLUI_Rollout* codeRollout;
extern GLUI_TextBox* codeText;
// Beside the fields while the guides are on and Rotate is chosen: the axis
// that GL turns about, normalised, or "no axis".
extern GLUI_StaticText* axisText;
// Under Composed while the guides are on: the lengths of the current
// solid's own axes and the angles between them, the determinant, and the
// rotation inside the matrix, its Euler angles in the order chosen (an
// EulerOrder of reading/reading.h).
extern GLUI_Panel* readoutPanel;
extern GLUI_StaticText* axesReadout;
extern GLUI_StaticText* rotationReadout;
extern GLUI_RadioGroup* eulerOrderGroup;
extern GLUI_StaticText* eulerReadout;
extern int eulerOrder;

// The rollout "Steps": the current primitive's transformations in the order
// done, one row each ("1  Rotate 90 about (0, 1, 0)"); the selected step's
// own matrix ("Step k") and the product of steps 1 to k ("After step k");
// Earlier, Later and Remove on the selected step. The rows are there only
// while the rollout is open; closing it clears the selection.
extern GLUI_Rollout* stepsRollout;
extern GLUI_List* stepsList;
extern GLUI_Button* earlierButton;
extern GLUI_Button* laterButton;
extern GLUI_Button* removeButton;
// Play replays the current solid's steps from the identity.
extern GLUI_Button* playButton;
// While a step is selected: its values in fields labelled by its type, and
// whether it commutes with the next step.
extern GLUI_Panel* stepEditPanel;
extern GLUI_EditText* stepFields[4];
// A step field's commit: the fields' values into the selected step.
void stepFieldCallback(int id);
extern GLUI_StaticText* commuteText;
extern GLUI_Panel* stepDisplay;
extern GLUI_Panel* afterStepDisplay;
extern GLUI_StaticText* stepMatrixCells[4][4];
extern GLUI_StaticText* afterStepMatrixCells[4][4];
// While the guides are on, above the rows: how they read, and a button that
// reads them the other way, the last step first (stepsLastFirst), as the
// Code lists them.
extern GLUI_StaticText* stepsOrderText;
extern GLUI_Button* stepsOrderButton;
extern int stepsLastFirst;

void buildTransformationsPanel();
void transformationsCallback(int id);
void refreshNewMatrix(int id);
// Composed follows every change of the scene but a running animation's
// steps: it shows the result once the animation has ended.
void refreshComposedMatrix();
// The selected step's click and buttons, and the rollout's opening.
void stepsCallback(int id);
void enableTransformationsPanel();
std::string formatMatrixValue(float v);
// The text of a matrix display's cell for element v: a residue of a sine or
// cosine shows as 0.
std::string matrixCellText(float v);
// The four rows of a GL (column-major) matrix as the cells show it, each
// column as wide as its widest cell, `gap` spaces before each.
std::vector<std::string> matrixRows(const float m[16], std::size_t gap);

// ---- the Do/Undo animation
constexpr int ANIM_NONE = 0;
constexpr int ANIM_DO = 1;
constexpr int ANIM_UNDO = 2;

extern int animMode;  // ANIM_NONE, ANIM_DO or ANIM_UNDO
extern int animStep;
extern int animStopRequested;
extern float animX, animY, animZ, animAngle;

// Whether a Do or Undo is running: started and not stopped. A stopped
// chain's last timer may still be pending; it ends the chain unseen.
bool animationRunning();
// Whether Play is replaying the current solid's steps.
bool replaying();

// The timer step of a running Do or Undo. value identifies the chain that
// armed it: the pending step of a chain that has been stopped in the
// meantime does nothing, even when a new chain already runs.
void animationTick(int value);
// Brings the scene at once into the state the running animation would reach
// at its end. Callers then stop the chain (stopAnimation); once stopped, the
// animation is settled and a further call changes nothing.
void finishAnimation();

// Undo is usable exactly while the current primitive has a transformation.
void updateUndoButton();
// finishAnimation, then stops the chain and gives Do and Undo back (Undo
// by state), as Save and a pick do before their own work. Create and Delete
// do not: they set their own enabled states.
void finishAndStopAnimation();
// Stops a running animation, completed first or abandoned (as Create, and
// Delete and Load, do); its pending step then ends the chain without
// touching the scene.
void stopAnimation(bool complete);
// Ends any chain at once, as though none had run: its pending step does
// nothing. For a test's fresh start.
void retireAnimation();

// ---- what the panels hand the guides
// The rotation's axis to the viewer and beside the fields; the menu calls it
// when the guides are switched.
void showRotationAxis();
void showGuidesInPanels();

// ---- what a pick does to the panels (start-up gives them to the viewer)
// Completes a running animation at once, whether or not the click hits;
// true when there was one.
bool finishAnimationForPick();
// Undo follows the new selection, and Composed shows it (or the completed
// animation).
void showPickInPanels(bool selected, bool animationCompleted);
