/*
 * Builds a demo window with a GLUI panel on either side and logs what its callbacks receive. The
 * builder resets the live variables, registers the callbacks and returns the window and control
 * handles; from then on GLUT and GLUI call back here, and each reported event becomes one text
 * line in a shared list. Control ids tie the two halves together: the numbers given when a control
 * is added are those the callbacks decode.
 */
#include "support/support.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace demo {

int kind = 0;
int type = 0;
float tx = 0, ty = 0, tz = 0, angle = 0;
// Grows with each recorded event; building the panels does not empty it.
std::vector<std::string> events;
bool echo = false;

namespace {

// Set when the window is created, so that callbacks can tell whether it is the current one.
int currentMain = 0;

void record(const std::string& line) {
    events.push_back(line);
    if (echo) {
        std::printf("%s\n", line.c_str());
        // Flushed per line, so that a reader on a pipe sees each event at once and none waits in
        // the buffer.
        std::fflush(stdout);
    }
}

// Tells which GLUT window was current when the callback ran, which decides where its GL calls
// would go.
std::string where() { return glutGetWindow() == currentMain ? " main" : " other"; }

// %g drops trailing zeros: 1.5 gives "1.5" and 10 gives "10".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void display() {
    glClearColor(0.3f, 0.3f, 0.35f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void reshape(int w, int h) {
    glViewport(0, 0, w, h);
    record("reshape " + std::to_string(w) + " " + std::to_string(h));
}

void keyboard(unsigned char key, int, int) {
    record("key " + std::to_string(key));
    // 27 is Escape. The key is recorded first, so an echoed log still shows it.
    if (key == 27) std::exit(0);
}

void mouse(int button, int state, int x, int y) {
    record("mouse " + std::to_string(button) + " " + std::to_string(state) + " " + std::to_string(x) + " " +
           std::to_string(y));
}

// Ids 24 to 27 follow the order in which the builder adds the fields: 25 is ty. Other ids give
// null, logged as "?".
const float* liveOf(int id) {
    static const float* vars[] = {&tx, &ty, &tz, &angle};
    return id >= 24 && id <= 27 ? vars[id - 24] : nullptr;
}

void fieldCallback(int id) {
    // GLUI stores the edited value in the live variable before calling back, so this reads the new
    // one.
    const float* v = liveOf(id);
    record("field " + std::to_string(id) + " " + (v ? number(*v) : "?") + where());
}

void typeCallback(int id) {
    // Id 20 is the solids' radio group, bound to kind; the other group using this callback is 21,
    // bound to type.
    record("type " + std::to_string(id) + " " + std::to_string(id == 20 ? kind : type) + where());
}

void buttonCallback(int id) { record("button " + std::to_string(id) + where()); }

}  // namespace

Panels build(const char* title, bool rolloutOpen) {
    Panels p;
    // Reset before the controls are bound to them, so a second build starts from the same values.
    kind = type = 0;
    tx = ty = tz = angle = 0;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(1000, 768);
    glutInitWindowPosition(50, 50);
    p.mainWindow = currentMain = glutCreateWindow(title);
    glutDisplayFunc(display);
    // Registered through GLUI rather than GLUT, as GLUI needs these events for its subwindows and
    // passes on the rest.
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutMouseFunc(mouse);
    GLUI_Master.set_glutIdleFunc(nullptr);

    GLUI* gui = p.right = GLUI_Master.create_glui_subwindow(p.mainWindow, GLUI_SUBWINDOW_RIGHT);
    GLUI_Panel* panel = gui->add_panel("3D Primitives", GLUI_PANEL_EMBOSSED);
    p.kindGroup = gui->add_radiogroup_to_panel(panel, &kind, 20, typeCallback);
    for (const char* name : {"Sphere", "Cube", "Cone", "Torus", "Teapot", "Dodecahedron"})
        gui->add_radiobutton_to_group(p.kindGroup, name);
    p.radius = gui->add_edittext_to_panel(panel, "Radius", GLUI_EDITTEXT_FLOAT);
    p.slices = gui->add_edittext_to_panel(panel, "Slices", GLUI_EDITTEXT_FLOAT);
    p.unused = gui->add_edittext_to_panel(panel, "", GLUI_EDITTEXT_FLOAT);
    p.unused->disable();
    for (GLUI_EditText* f : {p.radius, p.slices, p.unused}) f->set_w(5);
    // These fields have no live variable, so their starting values are set on the controls.
    p.radius->set_float_val(1);
    p.slices->set_float_val(10);
    p.create = gui->add_button_to_panel(panel, "Create", 19, buttonCallback);
    gui->add_separator_to_panel(panel);
    p.remove = gui->add_button_to_panel(panel, "Delete", 18, buttonCallback);
    p.remove->disable();
    GLUI_Panel* file = gui->add_panel("File", GLUI_PANEL_EMBOSSED);
    p.count = gui->add_button_to_panel(file, "Count", 5, buttonCallback);
    gui->add_separator_to_panel(file);
    // GLUI passes the button's id to the callback, so Quit exits with status 7.
    gui->add_button_to_panel(file, "Quit", 7, std::exit);
    gui->set_main_gfx_window(p.mainWindow);

    gui = p.left = GLUI_Master.create_glui_subwindow(p.mainWindow, GLUI_SUBWINDOW_LEFT);
    gui->disable();
    panel = gui->add_panel("Transformations", GLUI_PANEL_EMBOSSED);
    p.typeGroup = gui->add_radiogroup_to_panel(panel, &type, 21, typeCallback);
    for (const char* name : {"Translate", "Rotate", "Scale"}) gui->add_radiobutton_to_group(p.typeGroup, name);
    const char* labels[4] = {"Tx", "Ty", "Tz", ""};
    // The order must match liveOf: field i gets id 24 + i and the variable at index i.
    float* lives[4] = {&tx, &ty, &tz, &angle};
    for (int i = 0; i < 4; ++i)
        p.fields[i] =
            gui->add_edittext_to_panel(panel, labels[i], GLUI_EDITTEXT_FLOAT, lives[i], 24 + i, fieldCallback);
    for (GLUI_EditText* f : p.fields) f->set_w(5);
    p.doButton = gui->add_button_to_panel(panel, "Do", 22, buttonCallback);
    p.undoButton = gui->add_button_to_panel(panel, "Undo", 23, buttonCallback);
    p.separator = gui->add_separator_to_panel(panel);
    p.rollout = gui->add_rollout_to_panel(panel, "More", rolloutOpen, GLUI_PANEL_EMBOSSED);
    p.grid = gui->add_panel_to_panel(p.rollout, "Grid", GLUI_PANEL_EMBOSSED);
    for (int i = 0; i < 4; ++i) {
        // The break before the third text puts a and b in the first column, c and d in the second.
        if (i == 2) gui->add_column_to_panel(p.grid, 0);
        p.texts[i] = gui->add_statictext_to_panel(p.grid, std::string(1, static_cast<char>('a' + i)).c_str());
    }
    p.below = gui->add_statictext_to_panel(panel, "end");
    gui->set_main_gfx_window(p.mainWindow);
    // Leaves the main window current for the caller's GL calls, as creating subwindows changes the
    // current one.
    glutSetWindow(p.mainWindow);
    return p;
}

}  // namespace demo
