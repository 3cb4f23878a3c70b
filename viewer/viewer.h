// The viewer: the main window, rendering, camera navigation and picking,
// the display options menu and the quit keys.
#pragma once

#include <vector>

class Primitive;

// ---- main window
extern int mainWindow;

// ---- rendering
extern int showAxis;
extern int showFloor;
extern int showLocalAxes;      // the current primitive's own axes
extern int showGuides;         // arrowheads, labels, the rotation's axis, a Do's trail
extern float cameraAzimuth;    // degrees about Y; 0 puts the eye on +Z
extern float cameraElevation;  // degrees above the XZ plane
extern float cameraDistance;   // scene units from the origin
extern float panX;             // tenths of a scene unit
extern float panY;
extern double aspect;  // width / height, set by reshape

// The camera at start-up, and after Home.
constexpr float START_AZIMUTH = 15;
constexpr float START_ELEVATION = 15;
constexpr float START_DISTANCE = 25;

constexpr double FIELD_OF_VIEW = 30.0;
constexpr double NEAR_PLANE = 0.05;
constexpr double FAR_PLANE = 1000.0;

void display();
// Called each time display has put a frame on the screen; may be null.
extern void (*viewShown)();
// Called once a frame of the view is drawn, before its swap waits for the
// driver to finish it.
extern void (*viewDrawn)();
// The frame of display, in the back buffer, without the swap.
void drawView();
// Has the driver size the current window's buffers to the window now.
void sizeBuffersNow();
void reshape(int width, int height);
void initGLState();
void eyePosition(float& x, float& y, float& z);
// The current primitive's tint; the others are white.
constexpr float CURRENT_SOLID_COLOUR[3] = {1, 1, 0.8f};
void renderScene();
void drawFloor();
void drawAxes();
// The current primitive's X, Y and Z, 2 units long under its own
// transformations, unlit and over the solids; nothing without one. With the
// guides, in lighter tints of the world axes' colours and with a tick at 1 unit.
void drawLocalAxes();
// The same three axes at the current matrix, in `colour` when given.
void drawAxesHere(const float* colour = nullptr);
// The camera's angles, distance and pan as at start-up.
void resetCamera();
// Loads the modelview matrix of the camera: the pan in eye space, then the
// view of the origin from eyePosition. Shared by display and pick.
void loadCamera();

// ---- a heavy frame gives way to a click
// Between the begin and the end of a frame of display, givesWay() looks every
// millisecond whether the press of a button or a key waits (in the frame
// after one that gave way to a press, the release of a button too); once it
// has seen one, it says so until the end, which tells whether the frame gave
// way. Outside such a frame it says no.
void beginFrameThatGivesWay();
bool givesWay();
bool endFrameThatGivesWay();

// ---- camera navigation and picking
constexpr short ORBIT_START = 0;
constexpr short MOUSE_IDLE = 3;
constexpr short ORBIT = 4;
constexpr short ZOOM = 5;
constexpr short PAN_START = 6;
constexpr short PAN = 7;
constexpr short ZOOM_START = 8;

extern short mouseState;
extern int lastX;
extern int lastY;
// Device pixels per logical pixel, set at start-up: drags turn, pan and
// zoom by the logical distance, and a pick looks at a logical region.
extern float pixelScale;

// What a pick does beyond the selection, installed by start-up; either may
// be null.
struct PickHooks {
    // Before the selection pass; true when it changed the scene.
    bool (*before)();
    // After it, with whether a primitive was selected and what before gave.
    void (*after)(bool selected, bool sceneChanged);
};
extern PickHooks pickHooks;

void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void pick(int x, int y);
void renderForPicking();
// The left-button press of mouse, with the modifier mask that mouse reads
// from glutGetModifiers (which works only inside GLUT's input callbacks).
void leftPress(int modifiers, int x, int y);
// The state machine and arithmetic of motion, without the redisplay.
void dragTo(int x, int y);
// The name of the hit record with the smallest minimum depth among hits
// records of a selection buffer, or -1 when there is none.
int nearestHit(const unsigned int* buffer, int hits);

// ---- display options menu and keyboard
// The menu's entry values.
constexpr int MENU_SMOOTH = 0;
constexpr int MENU_FLAT = 1;
constexpr int MENU_AXIS_ON = 2;
constexpr int MENU_AXIS_OFF = 3;
constexpr int MENU_FILL = 4;
constexpr int MENU_LINE = 5;
constexpr int MENU_FLOOR_ON = 6;
constexpr int MENU_FLOOR_OFF = 7;
constexpr int MENU_LOCAL_AXES_ON = 8;
constexpr int MENU_LOCAL_AXES_OFF = 9;
constexpr int MENU_SAVE_PICTURE = 10;
constexpr int MENU_BLUE = 11;
constexpr int MENU_BLACK = 12;
constexpr int MENU_WHITE = 13;
constexpr int MENU_GUIDES_ON = 14;
constexpr int MENU_GUIDES_OFF = 15;

// Builds the right-button menu of the main window, once; the menu windows
// are numbered after every window made before.
void buildMenu();
bool menuBuilt();
// A right press over the main window before the menu was built: builds it
// and opens it there, as freeglut opens it.
void pressBeforeMenu(int x, int y);
void menuCallback(int value);
// Marks the entry in force in each submenu, from the flags and the main
// window's GL state (current now); menuCallback does it after each choice.
void showMenuChoices();
// Reads the modifiers and hands on to pressKey.
void keyboard(unsigned char key, int x, int y);
// A key over the main window with the modifier mask of glutGetModifiers:
// Escape closes an open menu; Escape, q and Q without Ctrl or Alt (and
// Escape without Shift) end the program; 1, 3 and 7 give views.
void pressKey(unsigned char key, int modifiers);
// Arrow, function and other special keys over the main window: Home puts
// the camera back as it was at start-up.
void specialKey(int key, int x, int y);
// The views of keys 1, 3 and 7: from +Z, +X and +Y, at the current distance
// and pan, or the opposite ones, from -Z, -X and -Y. From +Y the screen's up
// is -Z, as the limit of an orbit from the front is; from -Y it is +Z.
void viewFrom(int key, bool opposite = false);

// ---- ghosts: what a learner's rollout shows beside the scene
// A solid of the given type and parameters at a matrix of its own, drawn
// after the scene as unlit lines. Filled by the panels; drawn while shown.
struct Ghost {
    bool shown = false;
    int type = 0;
    float params[4] = {};
    float matrix[16] = {};  // column-major, as glMultMatrixf takes it
    float colour[3] = {};
};
// The solid after the step selected in Steps; with Local axes on, its own
// axes are drawn too.
extern Ghost stepGhost;
// The target of the exercise started, with its own local axes in its
// colour, so that a student sees which way the target's axes point.
extern Ghost targetGhost;
// Colours that no solid, axis, grid or guide has.
constexpr float STEP_GHOST_COLOUR[3] = {1, 0.3f, 1};
constexpr float TARGET_GHOST_COLOUR[3] = {0.3f, 0.9f, 1};
constexpr float MATCHED_GHOST_COLOUR[3] = {0.6f, 1, 0.2f};
void drawGhosts();
// Ids of solids of the scene that are neither drawn nor picked, for now:
// earlier exercises' solids out of the way of the one in play. Filled by
// the panels; they stay in the scene and its files.
extern std::vector<int> hiddenSolids;
bool isHidden(const Primitive& p);

// ---- guides: what helps a learner read the view, drawn while showGuides
// What the panels hand the guides.
struct GuideInput {
    // The axis of the "New" rotation, normalised as GL uses it; none while
    // another type is chosen or for an axis that GL does not turn about.
    bool rotationAxis = false;
    float axis[3] = {};
    // The path of the current primitive's origin in the last Do or Undo so
    // far, world points in order; empty after the next action.
    std::vector<float> trail;  // x, y, z of each point
    // Called when showGuides changes, installed by start-up; may be null.
    void (*shownChanged)() = nullptr;
};
extern GuideInput guideInput;
constexpr float GUIDE_AXIS_LENGTH = 5;  // the world axes', to their arrowheads
constexpr float ROTATION_AXIS_LENGTH = 6.5f;
constexpr float AXIS_COLOURS[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr float LOCAL_AXIS_COLOURS[3][3] = {{1, 0.6f, 0.6f}, {0.6f, 1, 0.6f}, {0.6f, 0.6f, 1}};
// Half the length of the ticks across the local axes at 1 unit, in the
// solid's own units.
constexpr float LOCAL_TICK = 0.15f;
constexpr float ROTATION_AXIS_COLOUR[3] = {1, 0.55f, 0};
constexpr float TRAIL_COLOUR[3] = {1, 1, 0.3f};
// The world axes with arrowheads at +6 and dashed negative halves, in place
// of drawAxes; in the scene, so solids hide them.
void drawGuideAxes();
// The rotation's axis through the world origin with its sense, in the scene,
// and the trail, over it.
void drawGuides();
// The letters of the world and local axes, over everything.
void drawGuideLabels();
// The names of the exercise target's own axes at their ends, x', y' and z',
// in its colour, while its ghost is shown.
void drawTargetAxisLabels();
// How the labels are written, installed by start-up (the panels' font at
// their scale); with no functions, no labels.
struct LabelFont {
    // A text's size in window pixels.
    void (*size)(const char* text, float& width, float& height) = nullptr;
    // Draws it with the bottom-left corner of its box at (x, y), window
    // pixels from the bottom left.
    void (*draw)(const char* text, float x, float y, const float rgb[3]) = nullptr;
    // The part of a window `width` pixels wide that no panel covers, window
    // pixels from the left, [left, right); null: all of it. A label stays
    // inside it and the window's height.
    void (*room)(int width, int& left, int& right) = nullptr;
};
extern LabelFont labelFont;

// ---- picture of the view
// The 3D view as display draws it, drawn again into the back buffer and read
// back at the window's size: RGB, rows from the top.
struct ViewPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};
ViewPicture readViewPicture();
// What "Save picture" hands the picture to, installed by start-up; false when
// it could not be saved. Null: the entry does nothing.
extern bool (*pictureSaver)(int width, int height, const unsigned char* rgb);
void savePictureOfView();
