// The right-button display options menu and the quit keys of the main window.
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
    {"Show axis", {{"Yes", 2}, {"No", 3}, {nullptr, 0}}},
    {"Show floor XZ", {{"Yes", 6}, {"No", 7}, {nullptr, 0}}},
    {"Shade Model", {{"Smooth", 0}, {"Flat", 1}, {nullptr, 0}}},
    {"Polygon Mode", {{"Fill", 4}, {"Line", 5}, {nullptr, 0}}},
    {"Background Color", {{"Blue", 11}, {"Black", 12}, {"White", 13}}},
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
}

void menuCallback(int value) {
    switch (value) {
    case 0: glShadeModel(GL_SMOOTH); break;
    case 1: glShadeModel(GL_FLAT); break;
    case 2: showAxis = 1; break;
    case 3: showAxis = 0; break;
    case 4: glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
    case 5: glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
    case 6: showFloor = 1; break;
    case 7: showFloor = 0; break;
    case 11: glClearColor(0.4f, 0.4f, 0.5f, 0); break;
    case 12: glClearColor(0, 0, 0, 0); break;
    case 13: glClearColor(1, 1, 1, 0); break;
    default: break;
    }
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int) {
    if (key == 27 || key == 'Q' || key == 'q') std::exit(0);
}
