// What the files of the panels share among themselves; other subsystems
// use panels.h only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "panels/panels.h"
#include "reading/reading.h"
#include "scene/scene.h"

// ---- views that follow the scene
// A view registers from its builder, with the changes it follows.
void followScene(unsigned changes, void (*refresh)(unsigned what));
// GL's Composed matrix of the current solid, the identity without one:
// while the views follow a change, computed once for them all.
const float* composedOfCurrent();
// GL's matrix of the current solid's steps k down to 1, what "After step k"
// shows (k from 1 to the solid's count). While the views follow a change of
// the scene, computed with Composed in one walk for the step marked.
const float* afterStepOfCurrent(std::size_t k);
// From whichever window is current.
void redisplayMainWindow();

// ---- solids in the scene
// What Create does with the fields' values, for a solid of these (an
// exercise's Start too).
void createSolid(int type, float p1, float p2, float p3, float p4);
// The type's radio button chosen and the fields showing these values, as
// though the user had set them for Create.
void showSolidInPanel(int type, const float params[4]);
// Delete, Save and the whole transformations panel are enabled exactly
// while the scene holds a solid (the fourth field only for Rotate, Undo by
// state). Every action that changes which solids the scene holds calls it.
void followSceneInControls();

// ---- exercises
// Characters of a line of a task as the rollout shows it.
constexpr std::size_t TASK_WIDTH = 20;
// The text cut at spaces into lines of at most `width` characters (a longer
// word is cut too), the first padded with spaces to `width`, and empty lines
// added up to `lines`: every text comes out equally wide.
std::string wrapLines(const std::string& text, std::size_t width, std::size_t lines);
// How many lines wrapLines makes of the text at least.
std::size_t wrappedLineCount(const std::string& text, std::size_t width);

// ---- fields
// Sets a field as a type choice does: enabled state, value, then label.
void setField(GLUI_EditText* field, bool enabled, float value, const char* label);

// ---- matrix displays
// Elements read from GL within this of zero show as 0, so that the sine and
// cosine residues of a rotation do not read as "-0".
constexpr float MATRIX_EPSILON = 1e-6f;
float clampMatrixElement(float v);
// Shows a GL (column-major) matrix in a 4x4 block of cells, clamping each
// element, row by row.
void showMatrix(GLUI_StaticText* cells[4][4], const float m[16]);
// A panel of 16 cells in four columns, one matrix column each, in parent of
// the transformations panel, starting as the identity; it stays enabled
// while the rest of the subwindow is greyed.
GLUI_Panel* buildMatrixDisplay(GLUI_Panel* parent, const char* title, GLUI_StaticText* cells[4][4]);
// The columns in the colours of the axes they are, the first three as the
// local axes draw x', y' and z', the fourth (where the origin goes) as the
// current solid is drawn; untinted again with tinted false.
void tintColumns(GLUI_StaticText* cells[4][4], bool tinted);
// GL's own matrix of the calls (column-major): the modelview matrix they
// make from the identity, the stack left as it was. The displays show what
// GL computes, so that they agree with the picture to the last digit.
void glMatrixOf(const std::function<void()>& calls, float m[16]);
// GL's matrix of one rotation.
void rotationMatrix(float angle, float x, float y, float z, float m[16]);
// GL's matrix of steps last down to first of p applied in GL's order, so
// that step first acts first on the vertices; the identity where there are
// no such steps. One walk down the list.
void stepsMatrix(const Primitive& p, std::size_t first, std::size_t last, float m[16]);
// p's Composed matrix and stepsMatrix(p, 1, k), to the bit as glMatrixOf
// and stepsMatrix compute them, in one walk down the list where the context
// allows it.
void composedAndUpTo(const Primitive& p, std::size_t k, float composed[16], float upTo[16]);
// From how many steps up to k composedAndUpTo computes the two on two
// threads, where the platform offers a second GL context: below it, the
// handing over costs more than the walk it spares.
extern std::size_t stepsOnTwoThreadsFrom;

// ---- the readout under Composed
struct ReadoutText {
    std::string axes;      // lengths, angles, determinant
    std::string rotation;  // axis and angle, quaternion
    std::string euler;
};
ReadoutText readoutText(const MatrixReading& reading);
void buildReadout(GLUI_Panel* parent);
// Shown exactly while the guides are.
void showReadoutForGuides();

// ---- Steps
// The row of step k in the list: "2  Rotate 90 about (0, 1, 0)"; with the
// solid's id, a step of a group done about its centre has the group's mark
// in place of the gap: "2 [ ", "3 | ", "4 ] ".
std::string describeStep(std::size_t k, const Transformation& t, int solid = -1);
void buildStepsRollout(GLUI_Panel* panel);
// The line that says how the steps read, and the button that reads them the
// other way, at the top of the rollout; shown exactly while the guides are.
void buildStepsOrder(GLUI_Panel* rollout);
void showStepsOrderForGuides();
// The fields of the selected step and the line on commuting, in the rollout.
void buildStepEdit(GLUI_Panel* rollout);
// Earlier, Later and Remove by the selection and the animation; the step
// displays by the selection.
void updateStepControls();
// The selected step, 0 for none: what the Code marks. A selection of
// another solid or of a step gone reads as none.
std::size_t markedStep();

// ---- steps done as one Do about the solid's centre (the move to the origin,
// the turn or scaling, the move back), kept together in memory only
constexpr int GROUP_FIRST = 1;
constexpr int GROUP_MIDDLE = 2;
constexpr int GROUP_LAST = 3;
// Steps first to first + 2 of the solid are one group.
void addStepGroup(int solid, std::size_t first);
// The first steps of a solid's groups, oldest first.
const std::vector<std::size_t>& stepGroupsOf(int solid);
// Where step k of the solid stands in a group: GROUP_FIRST, GROUP_MIDDLE,
// GROUP_LAST, or 0 in none.
int groupPlace(int solid, std::size_t k);
// Whether the newest three steps of p are one group, which Undo takes back
// together.
bool newestStepsGrouped(const Primitive& p);
// The group of the newest three steps is taken back.
void dropNewestStepGroup(const Primitive& p);
// The solid's steps moved or went: its groups no longer mean anything.
void forgetStepGroups(int solid);
void forgetAllStepGroups();

// ---- animation
constexpr int ANIM_STEPS = 50;
constexpr int ANIM_PERIOD_MS = 40;

// Milliseconds from nowMs until step `step` (0-based) of a chain started at
// startMs is due, at startMs + (step + 1) periods: 0 when it is late, so that
// slow frames do not add up over the chain. Never more than one period, so a
// clock that stands still or steps back only slows the chain to the old pace.
int stepDelayMs(int startMs, int step, int nowMs);
// The fraction of the way that step number `step` (0-based) reaches.
float stepFraction(int step);
// The partial transformation shown at fraction t of a Do (undo false) or an
// Undo (undo true) of the transformation (type, x, y, z, angle).
Transformation partialTransformation(int type, bool undo, float t, float x, float y, float z, float angle);

void doAction();
void undoAction();
// Play: the current solid's steps done again from the identity, each as the
// animation of its Do (faster in a long list: 20 s at most); stopped, or at
// its end, the steps are as they were.
void playAction();
// A press anywhere stops Play, the steps whole.
void stopReplay();
// The step that the running animation changes, 0 while none runs.
std::size_t animatedStep();

// ---- the trail of a Do or Undo, for the guides
// Starts the path of the current primitive's origin at where it is now, for
// a chain of (type, x, y, z) whose front rotation has frontAngle now.
void startTrail(int type, float x, float y, float z, float frontAngle);
// Adds where the origin is now, after the arc that leads there for a
// rotation whose front angle has become frontAngle.
void followInTrail(float frontAngle);
// The path goes on from its last point for the next chain of a replay.
void continueTrail(int type, float x, float y, float z, float frontAngle);
void clearTrail();
