// The baselines of the start-up benchmark: what a bare freeglut program does
// to show the program's first 3D picture, and nothing else: the window, the
// GL state of the view, the floor grid and the axes, drawn with plain GL
// calls. Given "panels", the same with two plain subwindows on its edges at
// the panels' sizes, each cleared to the panels' grey; given "menus" too, a
// right-button menu of as many submenus and entries as the program's (freeglut
// makes a window and a GL context for each menu). It links none of the
// program's code.
#include <GL/freeglut.h>

#include <cmath>
#include <cstring>

namespace {

const int WIDTH = 1000;
const int HEIGHT = 768;

void initState() {
    static const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1};
    static const GLfloat light[] = {3, 2, 5, 1};
    static const GLfloat diffuse[] = {0.6f, 0.6f, 0.6f, 1};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_FLAT);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void reshape(int w, int h) {
    glViewport(0, 0, w, h);
    if (h <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30, static_cast<double>(w) / h, 0.05, 1000);
}

// The start-up camera: 25 units away, 15 degrees round and up.
void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double a = 15 * M_PI / 180;
    gluLookAt(25 * std::cos(a) * std::sin(a), 25 * std::sin(a), 25 * std::cos(a) * std::cos(a), 0, 0, 0, 0, 1, 0);
    glColor3f(0.75f, 0.75f, 0.75f);
    for (int alongX = 0; alongX < 2; alongX++)
        for (int i = -100; i < 100; i++) {
            if (i == 0) continue;
            glBegin(GL_LINE_STRIP);
            for (int j = -100; j < 100; j++) {
                glNormal3f(0, 1, 0);
                alongX ? glVertex3i(j, 0, i) : glVertex3i(i, 0, j);
            }
            glEnd();
        }
    glDisable(GL_LIGHTING);
    glLineWidth(2);
    glBegin(GL_LINES);
    const int ends[3][3] = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    for (int axis = 0; axis < 3; axis++) {
        glColor3f(axis == 0, axis == 1, axis == 2);
        glVertex3i(-ends[axis][0], -ends[axis][1], -ends[axis][2]);
        glVertex3iv(ends[axis]);
    }
    glEnd();
    glLineWidth(1);
    glEnable(GL_LIGHTING);
    glutSwapBuffers();
}

void chosen(int) {}

void buildMenus() {
    const int top = glutCreateMenu(chosen);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    const int entries[] = {2, 2, 2, 2, 2, 2, 3};
    for (int count : entries) {
        const int sub = glutCreateMenu(chosen);
        for (int i = 0; i < count; i++) glutAddMenuEntry("Entry", i);
        glutSetMenu(top);
        glutAddSubMenu("Submenu", sub);
    }
    glutAddMenuEntry("Entry", 0);
}

void panelDisplay() {
    glClearColor(0.86f, 0.86f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    bool panels = false, menus = false;
    for (int i = 1; i < argc; i++) {
        panels = panels || std::strcmp(argv[i], "panels") == 0;
        menus = menus || std::strcmp(argv[i], "menus") == 0;
    }
    glutInitWindowSize(WIDTH, HEIGHT);
    glutInitWindowPosition(50, 50);
    int one = 1;
    glutInit(&one, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const int window = glutCreateWindow("Quorlen");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    initState();
    if (menus) buildMenus();
    if (panels) {
        glutCreateSubWindow(window, WIDTH - 152, 0, 152, HEIGHT);
        glutDisplayFunc(panelDisplay);
        glutCreateSubWindow(window, 0, 0, 146, HEIGHT);
        glutDisplayFunc(panelDisplay);
    }
    glutMainLoop();
    return 0;
}
