// What the tests and the benchmarks share: stepping the GLUT main loop
// until what they wait for holds, where a world point lands in the window,
// and two panels of each kind of control, built from the control layer
// alone. Link quorlen_support before the product's libraries.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "glui/glui.h"
#include "glui/testing.h"

namespace support {

// Steps the GLUT main loop until done() holds; false if it still does not
// after maxMs milliseconds. The bound is only for a wait that never ends:
// under load, with the sanitizers, what takes 2 s may take many more.
bool stepUntil(const std::function<bool()>& done, int maxMs = 60000);
// Steps the main loop for ms milliseconds, whatever happens.
void stepFor(int ms);

// Runs the program's start-up in this process and steps the main loop
// until the main window has its size and both panels have drawn and come to
// rest, and builds the menu if the program has not yet; false if that has
// not happened after maxMs. Link quorlen_core.
bool startProgram(const char* name, int maxMs = 60000);

// Window pixel (GL convention, origin bottom left) of a world point under
// the current modelview and projection matrices and viewport.
void projectToWindow(double x, double y, double z, int& wx, int& wy);
// Where the pointer goes to hit a world point: X's window coordinates
// (origin top left) of the point in the main window's frame, drawn anew.
// Link quorlen_core.
void pointerAt(double x, double y, double z, int& wx, int& wy);

// The viewer's camera, and the floor grid and axes drawn from it with bare
// GL calls, unswapped: what the benchmarks' bare frames draw under their
// scenes. Link quorlen_core.
struct BareCamera {
    float panX = 0, panY = 0, eyeX = 0, eyeY = 0, eyeZ = 0;
};
BareCamera currentCamera();
void bareView(const BareCamera& camera);

// The menus the program gave freeglut, recorded as it built and changed
// them: link quorlen_menus, whose link options route freeglut's menu calls
// through it.
struct MenuItem {
    std::string label;  // as shown, with the mark of the choice in force
    bool submenu;
    int value;  // the entry's value, or the submenu's id
};
struct Menu {
    void (*callback)(int) = nullptr;
    std::vector<MenuItem> items;
};
// By menu id.
const std::map<int, Menu>& menus();
// The menu attached to that button of that window; 0 for none.
int attachedMenu(int window, int button);
// A step of the way to an entry: the item's index in its menu.
struct MenuStep {
    int menu;
    int index;
};
// A label without the mark in front of it, or the spaces that take its place.
std::string plainLabel(const std::string& label);
// The way from `menu` to the entry of these plain labels: each label but the
// last names a submenu, the last an entry. Empty when there is no such entry.
std::vector<MenuStep> findMenuEntry(int menu, const std::vector<std::string>& labels);

// Milliseconds that the work takes, its GL commands finished.
double timedMs(const std::function<void()>& work);
// The main window's pixels after one frame of it; with Mesa the swap leaves
// them in the back buffer. Link quorlen_core.
std::vector<unsigned char> mainWindowPicture(void (*frame)());

// Adds count steps to the current solid, in turn a translation along X, a
// turn about Z and a scaling along Z: the benchmarks' long list.
void addMixedSteps(int count);

// Milliseconds of a benchmark's runs of one piece of work.
struct Figures {
    std::vector<double> runs;
    double min() const;
    double median() const;
};
// The figure's min and median, and its line "BENCH|figure (median ms)|
// project|baseline|ratio|target" for bench/run.sh.
void printFigures(const char* figure, const Figures& project, const Figures& baseline, const char* target);

}  // namespace support

// The demo panels: on a main window whose handlers only record what
// reaches them. Used by the layer's in-window tests, its real-input test
// program and its benchmark.
namespace demo {

struct Panels {
    int mainWindow = 0;
    GLUI* right = nullptr;
    GLUI* left = nullptr;
    GLUI_RadioGroup* kindGroup = nullptr;
    GLUI_EditText* radius = nullptr;
    GLUI_EditText* slices = nullptr;
    GLUI_EditText* unused = nullptr;
    GLUI_Button* create = nullptr;
    GLUI_Button* remove = nullptr;
    GLUI_Button* count = nullptr;
    GLUI_RadioGroup* typeGroup = nullptr;
    GLUI_EditText* fields[4] = {};
    GLUI_Button* doButton = nullptr;
    GLUI_Button* undoButton = nullptr;
    GLUI_Separator* separator = nullptr;
    GLUI_Rollout* rollout = nullptr;
    GLUI_Panel* grid = nullptr;        // in the rollout: two columns of two texts
    GLUI_StaticText* texts[4] = {};    // "a" and "b" in the first, "c" and "d"
    GLUI_StaticText* below = nullptr;  // a text after the rollout
};

// Live variables of the panels.
extern int kind;
extern int type;
extern float tx, ty, tz, angle;

// Everything that reached the program, one line each, e.g. "button 5 main",
// "field 24 2.5 main", "type 21 1 main", "mouse 0 0 500 300", "key 120".
// "main" means the main window was GLUT's current window.
extern std::vector<std::string> events;
// Whether events are also printed on standard output.
extern bool echo;

// Opens a 1000 x 768 main window with the given title and builds both
// panels, the left one disabled.
Panels build(const char* title, bool rolloutOpen = false);

}  // namespace demo
