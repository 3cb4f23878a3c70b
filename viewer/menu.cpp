// The right-button display options menu and the keys of the main window.
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "viewer/viewer.h"

namespace {

struct MenuEntry {
    const char* label;
    int value;
};

struct Submenu {
    const char* title;
    MenuEntry entries[3];  // a null label ends a shorter list
    int (*chosen)();       // the value of the entry in force; -1 for none
};

int glValue(GLenum name) {
    GLint v[2] = {};
    glGetIntegerv(name, v);
    return v[0];
}

int polygonChoice() {
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    if (mode[0] != mode[1]) return -1;
    return mode[0] == GL_FILL ? MENU_FILL : mode[0] == GL_LINE ? MENU_LINE : -1;
}

int backgroundChoice() {
    GLfloat c[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
    const auto is = [&](float r, float g, float b) { return c[0] == r && c[1] == g && c[2] == b && c[3] == 0; };
    if (is(0.4f, 0.4f, 0.5f)) return MENU_BLUE;
    if (is(0, 0, 0)) return MENU_BLACK;
    if (is(1, 1, 1)) return MENU_WHITE;
    return -1;
}

const Submenu submenus[] = {
    {"Show axis",
     {{"Yes", MENU_AXIS_ON}, {"No", MENU_AXIS_OFF}, {nullptr, 0}},
     [] { return showAxis ? MENU_AXIS_ON : MENU_AXIS_OFF; }},
    {"Local axes",
     {{"Yes", MENU_LOCAL_AXES_ON}, {"No", MENU_LOCAL_AXES_OFF}, {nullptr, 0}},
     [] { return showLocalAxes ? MENU_LOCAL_AXES_ON : MENU_LOCAL_AXES_OFF; }},
    {"Guides",
     {{"Yes", MENU_GUIDES_ON}, {"No", MENU_GUIDES_OFF}, {nullptr, 0}},
     [] { return showGuides ? MENU_GUIDES_ON : MENU_GUIDES_OFF; }},
    {"Show floor XZ",
     {{"Yes", MENU_FLOOR_ON}, {"No", MENU_FLOOR_OFF}, {nullptr, 0}},
     [] { return showFloor ? MENU_FLOOR_ON : MENU_FLOOR_OFF; }},
    {"Shade Model",
     {{"Smooth", MENU_SMOOTH}, {"Flat", MENU_FLAT}, {nullptr, 0}},
     [] { return glValue(GL_SHADE_MODEL) == GL_SMOOTH ? MENU_SMOOTH : MENU_FLAT; }},
    {"Polygon Mode", {{"Fill", MENU_FILL}, {"Line", MENU_LINE}, {nullptr, 0}}, polygonChoice},
    {"Background Color", {{"Blue", MENU_BLUE}, {"Black", MENU_BLACK}, {"White", MENU_WHITE}}, backgroundChoice},
};
constexpr int SUBMENUS = sizeof submenus / sizeof submenus[0];

// The windows of the menu and its submenus, main menu first.
int menuWindows[1 + SUBMENUS];
int submenuIds[SUBMENUS];

void inEveryMenuWindow(void (*call)()) {
    const int current = glutGetWindow();
    for (int window : menuWindows) {
        glutSetWindow(window);
        call();
    }
    if (current) glutSetWindow(current);
}

// Works around freeglut 3.4: it shows a menu window only in its next pass
// of window work, but hides one at once. A fast gesture (press, onto an
// entry, into its submenu, release) that arrives in one batch of events
// hides the submenu before it was shown, and the pending show then maps it:
// a submenu without its menu, never repainted, over the panels, eating
// their clicks. Hiding every menu window the GLUT way when the menu closes
// replaces any pending show by a hide.
void hideMenuWindows() { inEveryMenuWindow(glutHideWindow); }

// freeglut 3.4 makes each menu window 300 x 300, and the driver sizes its
// buffers then; the window gets the menu's size only when the menu opens,
// and the first picture of each menu came out misplaced, its entries cut
// off below a black band, until the pointer moved inside it. Each window
// has the menu's size from the start (sizeMenuWindow); when the menu opens,
// the driver takes that size before the first picture.
void sizeMenuBuffers() { inEveryMenuWindow(sizeBuffersNow); }

// Closed by the window manager while the menu is open, freeglut takes the
// main window out of its list, then closes the menu: switching windows then
// would print that the main window is not found.
bool mainWindowClosing = false;

void closing() { mainWindowClosing = true; }

// The window whose menu is open; 0 while none is.
int menuOwner = 0;

void menuStatus(int status, int, int) {
    if (mainWindowClosing) return;
    menuOwner = status == GLUT_MENU_IN_USE ? glutGetWindow() : 0;
    if (status == GLUT_MENU_IN_USE)
        sizeMenuBuffers();
    else
        hideMenuWindows();
}

// The size freeglut gives the menu's window when it opens: per entry the
// font's height and a border, the widest label (a submenu's with an arrow
// an underscore wide) and four borders.
void* const MENU_FONT = GLUT_BITMAP_HELVETICA_18;

int textWidth(const char* s) { return glutBitmapLength(MENU_FONT, reinterpret_cast<const unsigned char*>(s)); }

void sizeMenuWindow(int window, const char* const* labels, int count, const bool* submenu) {
    const int border = 2;
    int width = 0;
    for (int i = 0; i < count; i++) width = std::max(width, textWidth(labels[i]) + (submenu[i] ? textWidth("_") : 0));
    const int height = count * (glutBitmapHeight(MENU_FONT) + border) + 2 * border;
    const int current = glutGetWindow();
    glutSetWindow(window);
    glutReshapeWindow(width + 4 * border, height);
    glutSetWindow(current);
}

// The entry in force is marked in front; the others are moved right by as
// many spaces as come nearest the mark's width, so that the labels line up.
const char CHOICE_MARK[] = "\xbb ";  // a right guillemet, in freeglut's Latin-1 font

std::string shownLabel(const MenuEntry& e, bool chosen) {
    if (chosen) return CHOICE_MARK + std::string(e.label);
    const int spaces = (2 * textWidth(CHOICE_MARK) + textWidth(" ")) / (2 * textWidth(" "));
    return std::string(spaces, ' ') + e.label;
}

// Marks the entry in force in one submenu, current now, and sizes its
// window to the new labels.
void showChoice(int n, bool adding) {
    const Submenu& sub = submenus[n];
    const int chosen = sub.chosen();
    std::string shown[3];
    const char* labels[3];
    const bool plain[3] = {};
    int entries = 0;
    for (const MenuEntry& e : sub.entries)
        if (e.label) {
            shown[entries] = shownLabel(e, e.value == chosen);
            labels[entries] = shown[entries].c_str();
            if (adding)
                glutAddMenuEntry(labels[entries], e.value);
            else
                glutChangeToMenuEntry(entries + 1, labels[entries], e.value);
            entries++;
        }
    sizeMenuWindow(menuWindows[n + 1], labels, entries, plain);
}

// freeglut 3.4 closes an open menu only for a click outside it; the
// function it closes it with is not in its interface, but exported.
extern "C" void* fgWindowByID(int window);
extern "C" void fgDeactivateMenu(void* window);
// The same for opening the menu of a button pressed over a window; true when
// it took the press.
extern "C" unsigned char fgCheckActiveMenu(void* window, int button, unsigned char pressed, int x, int y);
// And for doing a window's pending work (its size, its place) now.
extern "C" void fgProcessWork(void* window);

void closeMenu() {
    if (menuOwner) fgDeactivateMenu(fgWindowByID(menuOwner));
}

// A key typed while a menu is open goes to the window under the pointer: a
// menu's, or one of the program's.
void menuKey(unsigned char key, int, int) {
    if (key == 27) closeMenu();
}

// freeglut 3.4 numbers windows from 1 in the order it makes them, and
// makes one for every menu; none has been destroyed while the menu is built.
int newestWindow() {
    int newest = 0;
    while (fgWindowByID(newest + 1)) newest++;
    return newest;
}

}  // namespace

void buildMenu() {
    if (menuBuilt()) return;
    const int current = glutGetWindow();
    // The menu attaches to the current window.
    glutSetWindow(mainWindow);
    int newest = newestWindow();
    const int mainMenu = glutCreateMenu(menuCallback);
    menuWindows[0] = ++newest;
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMenuStatusFunc(menuStatus);
    glutCloseFunc(closing);
    const char* mainLabels[SUBMENUS + 1];
    bool mainSubmenus[SUBMENUS + 1];
    for (int n = 0; n < SUBMENUS; n++) {
        submenuIds[n] = glutCreateMenu(menuCallback);
        menuWindows[n + 1] = ++newest;
        showChoice(n, true);
        glutSetMenu(mainMenu);
        glutAddSubMenu(submenus[n].title, submenuIds[n]);
        mainLabels[n] = submenus[n].title;
        mainSubmenus[n] = true;
    }
    // An action rather than a choice: an entry of the main menu itself.
    glutAddMenuEntry("Save picture", MENU_SAVE_PICTURE);
    mainLabels[SUBMENUS] = "Save picture";
    mainSubmenus[SUBMENUS] = false;
    sizeMenuWindow(menuWindows[0], mainLabels, SUBMENUS + 1, mainSubmenus);
    for (int window : menuWindows) {
        glutSetWindow(window);
        glutKeyboardFunc(menuKey);
    }
    glutSetWindow(current ? current : mainWindow);
}

bool menuBuilt() { return menuWindows[0] != 0; }

void pressBeforeMenu(int x, int y) {
    buildMenu();
    // The menu windows take the sizes they were given only in freeglut's
    // window work, after this pass's input: opened before it, the menu would
    // show misplaced.
    for (int window : menuWindows) fgProcessWork(fgWindowByID(window));
    fgCheckActiveMenu(fgWindowByID(mainWindow), GLUT_RIGHT_BUTTON, 1, x, y);
}

void showMenuChoices() {
    if (!menuBuilt()) return;
    const int current = glutGetMenu();
    for (int n = 0; n < SUBMENUS; n++) {
        glutSetMenu(submenuIds[n]);
        showChoice(n, false);
    }
    if (current) glutSetMenu(current);
}

void menuCallback(int value) {
    switch (value) {
    case MENU_SMOOTH: glShadeModel(GL_SMOOTH); break;
    case MENU_FLAT: glShadeModel(GL_FLAT); break;
    case MENU_AXIS_ON: showAxis = 1; break;
    case MENU_AXIS_OFF: showAxis = 0; break;
    case MENU_FILL: glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
    case MENU_LINE: glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
    case MENU_FLOOR_ON: showFloor = 1; break;
    case MENU_FLOOR_OFF: showFloor = 0; break;
    case MENU_LOCAL_AXES_ON: showLocalAxes = 1; break;
    case MENU_LOCAL_AXES_OFF: showLocalAxes = 0; break;
    case MENU_GUIDES_ON:
    case MENU_GUIDES_OFF: {
        const int shown = value == MENU_GUIDES_ON;
        if (shown == showGuides) break;
        showGuides = shown;
        if (guideInput.shownChanged) guideInput.shownChanged();
        break;
    }
    case MENU_SAVE_PICTURE: savePictureOfView(); break;
    case MENU_BLUE: glClearColor(0.4f, 0.4f, 0.5f, 0); break;
    case MENU_BLACK: glClearColor(0, 0, 0, 0); break;
    case MENU_WHITE: glClearColor(1, 1, 1, 0); break;
    default: break;
    }
    showMenuChoices();
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int) { pressKey(key, glutGetModifiers()); }

void pressKey(unsigned char key, int modifiers) {
    if (key == 27 && menuOwner) {
        closeMenu();
        return;
    }
    const bool ctrl = modifiers & GLUT_ACTIVE_CTRL;
    if (!ctrl && !(modifiers & GLUT_ACTIVE_ALT)) {
        if (key == 'Q' || key == 'q' || (key == 27 && !(modifiers & GLUT_ACTIVE_SHIFT))) std::exit(0);
    }
    // The number keys of modelling programs' views, with Ctrl the opposite
    // ones; with Num Lock the keypad gives them too. With Ctrl, X gives 3 as
    // the Escape character and 7 as 31.
    int view = key;
    if (ctrl) view = key == 27 ? '3' : key == 31 ? '7' : key;
    if (view == '1' || view == '3' || view == '7') {
        viewFrom(view, ctrl);
        glutPostRedisplay();
    }
}

void specialKey(int key, int, int) {
    if (key != GLUT_KEY_HOME) return;
    resetCamera();
    glutPostRedisplay();
}
