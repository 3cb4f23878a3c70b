// The right-button display options menu and the keys of the main window.
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

#include "viewer/viewer.h"

namespace {

struct MenuEntry {
    const char* label;
    int value;
};

struct Submenu {
    const char* title;
    MenuEntry entries[3];  // a null label ends a shorter list
};

const Submenu submenus[] = {
    {"Show axis", {{"Yes", MENU_AXIS_ON}, {"No", MENU_AXIS_OFF}, {nullptr, 0}}},
    {"Local axes", {{"Yes", MENU_LOCAL_AXES_ON}, {"No", MENU_LOCAL_AXES_OFF}, {nullptr, 0}}},
    {"Guides", {{"Yes", MENU_GUIDES_ON}, {"No", MENU_GUIDES_OFF}, {nullptr, 0}}},
    {"Show floor XZ", {{"Yes", MENU_FLOOR_ON}, {"No", MENU_FLOOR_OFF}, {nullptr, 0}}},
    {"Shade Model", {{"Smooth", MENU_SMOOTH}, {"Flat", MENU_FLAT}, {nullptr, 0}}},
    {"Polygon Mode", {{"Fill", MENU_FILL}, {"Line", MENU_LINE}, {nullptr, 0}}},
    {"Background Color", {{"Blue", MENU_BLUE}, {"Black", MENU_BLACK}, {"White", MENU_WHITE}}},
};

// The windows of the menu and its submenus, main menu first.
int menuWindows[1 + sizeof submenus / sizeof submenus[0]];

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

void menuStatus(int status, int, int) {
    if (mainWindowClosing) return;
    if (status == GLUT_MENU_IN_USE)
        sizeMenuBuffers();
    else
        hideMenuWindows();
}

// The size freeglut gives the menu's window when it opens: per entry the
// font's height and a border, the widest label (a submenu's with an arrow
// an underscore wide) and four borders.
void sizeMenuWindow(int window, const char* const* labels, int count, const bool* submenu) {
    const int border = 2;
    void* const font = GLUT_BITMAP_HELVETICA_18;
    const auto text = [](const char* s) { return reinterpret_cast<const unsigned char*>(s); };
    int width = 0;
    for (int i = 0; i < count; i++)
        width = std::max(
            width, glutBitmapLength(font, text(labels[i])) + (submenu[i] ? glutBitmapLength(font, text("_")) : 0));
    const int height = count * (glutBitmapHeight(font) + border) + 2 * border;
    const int current = glutGetWindow();
    glutSetWindow(window);
    glutReshapeWindow(width + 4 * border, height);
    glutSetWindow(current);
}

}  // namespace

void buildMenu() {
    // freeglut 3.4 numbers windows in the order they are made and makes one
    // for every menu; the main window, current now, is the newest.
    int newestWindow = glutGetWindow();
    const int mainMenu = glutCreateMenu(menuCallback);
    menuWindows[0] = ++newestWindow;
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMenuStatusFunc(menuStatus);
    glutCloseFunc(closing);
    const int count = sizeof submenus / sizeof submenus[0];
    const char* mainLabels[count + 1];
    bool mainSubmenus[count + 1];
    int n = 1;
    for (const Submenu& sub : submenus) {
        const int id = glutCreateMenu(menuCallback);
        menuWindows[n] = ++newestWindow;
        const char* labels[3];
        const bool plain[3] = {};
        int entries = 0;
        for (const MenuEntry& e : sub.entries)
            if (e.label) {
                glutAddMenuEntry(e.label, e.value);
                labels[entries++] = e.label;
            }
        sizeMenuWindow(menuWindows[n], labels, entries, plain);
        glutSetMenu(mainMenu);
        glutAddSubMenu(sub.title, id);
        mainLabels[n - 1] = sub.title;
        mainSubmenus[n - 1] = true;
        n++;
    }
    // An action rather than a choice: an entry of the main menu itself.
    glutAddMenuEntry("Save picture", MENU_SAVE_PICTURE);
    mainLabels[count] = "Save picture";
    mainSubmenus[count] = false;
    sizeMenuWindow(menuWindows[0], mainLabels, count + 1, mainSubmenus);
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
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int) {
    if (key == 27 || key == 'Q' || key == 'q') std::exit(0);
    // The number keys of modelling programs' views; with Num Lock the keypad
    // gives them too.
    if (key == '1' || key == '3' || key == '7') {
        viewFrom(key);
        glutPostRedisplay();
    }
}

void specialKey(int key, int, int) {
    if (key != GLUT_KEY_HOME) return;
    resetCamera();
    glutPostRedisplay();
}
