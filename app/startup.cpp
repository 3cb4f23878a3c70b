// The program's start-up: the main window, its handlers, the GL state and
// both panels, in the order the panels rely on, and the menu once the first
// picture is on the screen.
#include <GL/glut.h>

#include <algorithm>

#include "app/app.h"
#include "glui/glui.h"
#include "panels/panels.h"
#include "persistence/persistence.h"
#include "viewer/viewer.h"

namespace {

bool viewOnScreen = false;

// Once the 3D view and both panels are on the screen, the right-button menu
// is built in GLUT's next pass.
void menuOnceShown() {
    if (!viewOnScreen) return;
    for (GLUI* g : GLUI_Master.windows())
        if (!g->is_shown()) return;
    viewShown = nullptr;
    GLUI_Master.set_shown_func(nullptr);
    glutTimerFunc(
        0, [](int) { buildMenu(); }, 0);
}

}  // namespace

void startUp(int* argc, char** argv) {
    const CommandLine line = readCommandLine(*argc, argv);
    dropOwnOptions(argc, argv);
    const Desk desk = readDesk(line.display);
    if (!desk.opened) endForNoDisplay(line.display);
    const float scale = line.scale > 0 ? line.scale : desk.scale;
    // GLUT would take an explicit -geometry as it stands: one larger than
    // the screen (or than X can make) fails or crashes at the first frame.
    const WindowPlace window = line.geometry.given
                                   ? geometryWindow(line.geometry, scale, desk.screenWidth, desk.screenHeight)
                                   : defaultWindow(scale, desk.screenWidth, desk.screenHeight);
    glutInitWindowSize(window.width, window.height);
    glutInitWindowPosition(window.x, window.y);
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Before the panels exist: they take it when they are built.
    GLUI_Master.set_scale(scale);
    pixelScale = scale;
    mainWindow = glutCreateWindow("Quorlen");
    // GLUT takes an initial place only where it is on the screen.
    if (window.x < 0 || window.y < 0) glutPositionWindow(window.x, window.y);
    endOnLostDisplay();
    failWritesOverSizeLimit();
    glutDisplayFunc(display);
    // Through GLUI while the main window is current, so that its subwindows
    // follow the main window's size and the panels get their keys first.
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutSpecialFunc(specialKey);
    GLUI_Master.set_glutMouseFunc(mouse);
    GLUI_Master.set_glutIdleFunc(nullptr);
    glutMotionFunc(motion);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    initGLState();
    // freeglut makes a window and a GL context for each of the menu's
    // eight menus: they come once the first picture is whole.
    viewShown = [] {
        viewOnScreen = true;
        menuOnceShown();
    };
    GLUI_Master.set_shown_func(menuOnceShown);
    // What the panels draw with is built while the driver finishes the 3D
    // view's first frame, not after it.
    viewDrawn = [] {
        viewDrawn = nullptr;
        GLUI_Master.prepare_drawing();
    };
    // The right panel is created before the left one; the exercise rollout
    // lies in it, below File.
    buildPrimitivesPanel();
    buildExerciseRollout();
    buildTransformationsPanel();
    // A pick completes a running animation and shows the new selection in
    // the panels; the viewer knows nothing of them.
    pickHooks = {finishAnimationForPick, showPickInPanels};
    // The picture goes to its file beside the scene's.
    pictureSaver = savePicture;
    // The guides' labels are written in the panels' font, and the panels show
    // the rotation's axis while the guides are on.
    labelFont.size = [](const char* text, float& w, float& h) { GLUI_Master.text_size(text, w, h); };
    labelFont.draw = [](const char* text, float x, float y, const float rgb[3]) {
        GLUI_Master.draw_text(text, x, y, rgb);
    };
    guideInput.shownChanged = showGuidesInPanels;
    // The labels stay clear of the panels, and follow them as they widen.
    labelFont.room = [](int width, int& left, int& right) {
        for (GLUI* g : GLUI_Master.windows()) {
            int x, y, w, h;
            g->get_place(x, y, w, h);
            if (2 * x + w < width)
                left = std::max(left, x + w);
            else
                right = std::min(right, x);
        }
    };
    GLUI_Master.set_placed_func([] {
        if (showGuides) glutPostWindowRedisplay(mainWindow);
    });
}
