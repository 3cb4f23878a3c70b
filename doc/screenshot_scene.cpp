// Builds the scene of one of the README's pictures through the panels, as a
// user would, then prints "READY" and keeps the window up until it is
// killed: quorlen_screenshot [scene | axes | guides | exercise | reading [STEP...]].
#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "glui/glui.h"
#include "panels/panels.h"
#include "reading/reading.h"
#include "scene/scene.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace {

void click(GLUI* window, const char* label) {
    GLUI_Control* c = glui_testing::find(window, label);
    if (!c) {
        std::fprintf(stderr, "no control \"%s\"\n", label);
        std::exit(1);
    }
    glui_testing::click(c);
    glui_testing::settle();
}

void type(GLUI_EditText* field, const char* text) {
    glui_testing::typeAndCommit(field, text);
    glui_testing::settle();
}

void doAndWait() {
    click(transformationsPanel, "Do");
    if (!support::stepUntil([] { return !animationRunning(); }, 60000)) {
        std::fprintf(stderr, "the animation did not end\n");
        std::exit(1);
    }
    glui_testing::settle();
}

// A few solids, the selected sphere moved and turned, the matrices open.
void buildScene() {
    // A torus lying on the floor, behind the origin.
    click(primitivesPanel, "Torus");
    type(paramField1, "0.5");
    type(paramField2, "2");
    type(paramField3, "16");
    type(paramField4, "32");
    click(primitivesPanel, "Create");
    click(transformationsPanel, "Rotate");
    type(txField, "1");
    type(tyField, "0");
    type(angleField, "90");
    doAndWait();
    click(transformationsPanel, "Translate");
    type(tzField, "-4");
    doAndWait();

    // A teapot to the right, scaled.
    click(primitivesPanel, "Teapot");
    click(primitivesPanel, "Create");
    click(transformationsPanel, "Scale");
    type(txField, "1.5");
    type(tyField, "1.5");
    type(tzField, "1.5");
    doAndWait();
    click(transformationsPanel, "Translate");
    type(txField, "4");
    type(tyField, "1");
    doAndWait();

    // The selected one: a sphere moved left and turned.
    click(primitivesPanel, "Sphere");
    type(paramField2, "24");
    type(paramField3, "16");
    click(primitivesPanel, "Create");
    click(transformationsPanel, "Translate");
    type(txField, "-4");
    type(tyField, "1");
    doAndWait();
    click(transformationsPanel, "Rotate");
    type(tzField, "1");
    type(tyField, "0");
    type(angleField, "30");
    doAndWait();

    click(transformationsPanel, "Matrices");
}

// A cube scaled, moved and turned, with its own axes, its matrices and
// its code.
void buildAxes() {
    click(primitivesPanel, "Cube");
    type(paramField1, "2");
    click(primitivesPanel, "Create");
    click(transformationsPanel, "Scale");
    type(txField, "1.5");
    doAndWait();
    click(transformationsPanel, "Translate");
    type(txField, "2");
    type(tyField, "1");
    doAndWait();
    click(transformationsPanel, "Rotate");
    type(txField, "1");
    type(tyField, "2");
    type(tzField, "3");
    type(angleField, "30");
    doAndWait();
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    click(transformationsPanel, "Matrices");
    click(transformationsPanel, "Code");
    // The Code box makes the left panel wide: the view is panned (as a
    // Shift+drag would) so that the cube stands between the panels.
    panX = 22;
    glutPostRedisplay();
}

// A lesson: a cube moved along X, then a quarter turn about (1, 1, 0) with
// the guides on: the axis with its sense, the arc of the cube's origin, and
// the cube's own axes.
void buildGuides() {
    click(primitivesPanel, "Cube");
    click(primitivesPanel, "Create");
    glutSetWindow(mainWindow);
    menuCallback(MENU_GUIDES_ON);
    menuCallback(MENU_LOCAL_AXES_ON);
    type(txField, "3");
    doAndWait();
    click(transformationsPanel, "Rotate");
    type(txField, "1");
    type(tyField, "1");
    type(angleField, "90");
    doAndWait();
    click(transformationsPanel, "Matrices");
}

// An exercise half done: the cone turned onto its tip, its target's ghost
// still above it.
void buildExercise() {
    click(primitivesPanel, "Exercise");
    while (exerciseTaskText->get_text().find("Stand the cone") == std::string::npos) {
        if (!exerciseNextButton->is_enabled()) {
            std::fprintf(stderr, "no exercise with the cone on its tip\n");
            std::exit(1);
        }
        click(primitivesPanel, "Next");
    }
    click(primitivesPanel, "Start");
    click(transformationsPanel, "Rotate");
    type(txField, "1");
    type(tyField, "0");
    type(angleField, "90");
    doAndWait();
    click(transformationsPanel, "Matrices");
}

// Reading the matrix: a cube turned and then scaled along the world's X,
// with the guides and its own axes, the matrices and their reading open.
// Other steps may be given, each "R angle,x,y,z", "T x,y,z" or "S x,y,z";
// "order N" picks Euler order N and "steps" closes Matrices, opens Steps,
// selects the last step and reads the rows the other way.
void buildReading(int count, char** steps) {
    click(primitivesPanel, "Cube");
    type(paramField1, "2");
    click(primitivesPanel, "Create");
    glutSetWindow(mainWindow);
    menuCallback(MENU_GUIDES_ON);
    menuCallback(MENU_LOCAL_AXES_ON);
    click(transformationsPanel, "Matrices");
    const char* const readme[] = {"R", "30,1,2,2", "S", "2,1,1"};
    if (count == 0) count = 4, steps = const_cast<char**>(readme);
    for (int i = 0; i < count; i++) {
        const std::string step = steps[i];
        const std::string values = i + 1 < count ? steps[i + 1] : "";
        if (step == "steps") {
            // Matrices closed, for room.
            click(transformationsPanel, "Matrices");
            click(transformationsPanel, "Steps");
            if (stepsList->get_item_count() > 0) glui_testing::clickItem(stepsList, stepsList->get_item_count() - 1);
            click(transformationsPanel, "Other way");
            continue;
        }
        i++;
        if (step == "order") {
            // Below the window's end: the panel scrolls there first.
            GLUI_Control* order = glui_testing::find(transformationsPanel, eulerOrderName(std::atoi(values.c_str())));
            glui_testing::wheel(transformationsPanel->get_main_panel(), 20);
            glui_testing::settle();
            glui_testing::click(order);
            glui_testing::settle();
            continue;
        }
        float v[4] = {0, 0, 0, 0};
        std::sscanf(values.c_str(), "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]);
        click(transformationsPanel, step == "R" ? "Rotate" : step == "S" ? "Scale" : "Translate");
        GLUI_EditText* fields[4] = {txField, tyField, tzField, angleField};
        const int first = step == "R" ? 1 : 0;
        for (int f = 0; f < (step == "R" ? 4 : 3); f++) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", v[first + f]);
            type(fields[f], text);
        }
        if (step == "R") {
            char text[32];
            std::snprintf(text, sizeof text, "%g", v[0]);
            type(angleField, text);
        }
        doAndWait();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "scene";
    if (which != "scene" && which != "axes" && which != "guides" && which != "exercise" && which != "reading") {
        std::fprintf(stderr, "usage: quorlen_screenshot [scene | axes | guides | exercise | reading [STEP...]]\n");
        return 2;
    }
    if (!support::startProgram(argv[0])) {
        std::fprintf(stderr, "the window was not laid out\n");
        return 1;
    }
    if (which == "scene")
        buildScene();
    else if (which == "axes")
        buildAxes();
    else if (which == "guides")
        buildGuides();
    else if (which == "reading")
        buildReading(argc - 2, argv + 2);
    else
        buildExercise();
    glui_testing::settle();
    // The last frame drawn here and now, and on the screen once the server
    // has taken every request made so far: the picture is taken from there.
    glutSetWindow(mainWindow);
    display();
    glFinish();
    XSync(glXGetCurrentDisplay(), False);
    std::printf("READY\n");
    std::fflush(stdout);
    for (;;) support::stepFor(1000);
}
