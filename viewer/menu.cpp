// The right-button display options menu and the keys of the main window.
#include <GL/glut.h>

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
    {"Show floor XZ", {{"Yes", MENU_FLOOR_ON}, {"No", MENU_FLOOR_OFF}, {nullptr, 0}}},
    {"Shade Model", {{"Smooth", MENU_SMOOTH}, {"Flat", MENU_FLAT}, {nullptr, 0}}},
    {"Polygon Mode", {{"Fill", MENU_FILL}, {"Line", MENU_LINE}, {nullptr, 0}}},
    {"Background Color", {{"Blue", MENU_BLUE}, {"Black", MENU_BLACK}, {"White", MENU_WHITE}}},
};

}  // namespace

void buildMenu() {
    const int mainMenu = glutCreateMenu(menuCallback);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    for (const Submenu& sub : submenus) {
        const int id = glutCreateMenu(menuCallback);
        for (const MenuEntry& e : sub.entries)
            if (e.label) glutAddMenuEntry(e.label, e.value);
        glutSetMenu(mainMenu);
        glutAddSubMenu(sub.title, id);
    }
    // An action rather than a choice: an entry of the main menu itself.
    glutAddMenuEntry("Save picture", MENU_SAVE_PICTURE);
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
}

void specialKey(int key, int, int) {
    if (key != GLUT_KEY_HOME) return;
    resetCamera();
    glutPostRedisplay();
}
