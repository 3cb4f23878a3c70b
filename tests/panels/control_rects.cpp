// Starts the program's window as the quorlen binary does and prints, as
// shell assignments, the centre of each control that the end-to-end test
// presses, in pixels from the main window's top-left corner.
#include <GL/freeglut.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "app/app.h"
#include "glui/glui.h"
#include "panels/panels.h"
#include "viewer/viewer.h"

namespace {

bool printCentre(const char* name, const GLUI_Control* control) {
    if (!control) {
        std::fprintf(stderr, "control_rects: no control for %s\n", name);
        return false;
    }
    const glui_testing::Rect r = glui_testing::rect(control);
    if (r.w <= 0 || r.h <= 0) {
        std::fprintf(stderr, "control_rects: %s was not drawn\n", name);
        return false;
    }
    std::printf("%s_X=%d\n%s_Y=%d\n", name, r.x + r.w / 2, name, r.y + r.h / 2);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    startUp(&argc, argv);
    glui_testing::settle();
    bool ok = true;
    ok &= printCentre("CREATE", glui_testing::find(primitivesPanel, "Create"));
    ok &= printCentre("LOAD", glui_testing::find(primitivesPanel, "Load"));
    ok &= printCentre("SAVE", saveButton);
    ok &= printCentre("QUIT", glui_testing::find(primitivesPanel, "Quit"));
    ok &= printCentre("TX", txField);
    ok &= printCentre("DO", doButton);
    ok &= printCentre("UNDO", undoButton);
    ok &= printCentre("MATRICES", matricesRollout);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
