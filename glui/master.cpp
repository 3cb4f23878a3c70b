// The layer's windows: subwindows placed on the edges of their main window,
// GLUT's input callbacks routed to the window whose queue takes them, and the
// main window's wrappers.
#include <GL/freeglut.h>
// GL 1.1 is all that some systems' gl.h declares.
#include <GL/glext.h>

#include <algorithm>
#include <limits>
#include <map>

#include "glui/glui_internal.h"
#include "platform/platform.h"

using glui_detail::deliver;
using glui_detail::InputEvent;
using glui_detail::mainMouse;
using glui_detail::mouseIn;
using glui_detail::postRedisplay;
using glui_detail::runFrame;
using glui_detail::windowPad;
using State = glui_detail::WindowState;

namespace {

// The program's handlers of one main window, and which subwindow got a key
// that was forwarded to it, so that its release goes there too.
struct MainWindow {
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    int width = 0;
    int height = 0;
    // A size larger than GL can draw is made smaller once the events that
    // came with it are read: a later one among them wins. The smaller size
    // asked for, while X has not given it: a size that X gives before it
    // was asked for later, and wins too.
    int givenWidth = 0;
    int givenHeight = 0;
    bool capDue = false;
    bool capAsked = false;
    int capWidth = 0;
    int capHeight = 0;
    bool laterSize = false;
    int laterWidth = 0;
    int laterHeight = 0;
    GLUI* keyTarget[256] = {};
    std::map<int, GLUI*> specialTarget;
};

std::map<int, MainWindow> mainWindows;
void (*idleFunction)() = nullptr;
void (*placedFunction)() = nullptr;
void (*pressFunction)() = nullptr;
void (*shownFunction)() = nullptr;

MainWindow& mainWindow(int id) { return mainWindows[id]; }

// With its size: the one its last reshape gave, else asked of GLUT, at
// round trips to the X server that the handlers' wrappers need not wait for.
const MainWindow& sizedMainWindow(int id) {
    MainWindow& w = mainWindows[id];
    if (w.width == 0) {
        int current = glutGetWindow();
        glutSetWindow(id);
        w.width = glutGet(GLUT_WINDOW_WIDTH);
        w.height = glutGet(GLUT_WINDOW_HEIGHT);
        if (current) glutSetWindow(current);
    }
    return w;
}

GLUI* guiOf(int window) {
    for (GLUI* g : GLUI_Master.windows())
        if (g->get_glut_window_id() == window) return g;
    return nullptr;
}

GLUI* editingGui() {
    for (GLUI* g : GLUI_Master.windows())
        if (g->state->editing) return g;
    return nullptr;
}

// Where a subwindow goes on its edge: at full height (or width), as wide
// (or high) as its content.
void edgeGeometry(const State& s, int& x, int& y, int& w, int& h) {
    const MainWindow& parent = sizedMainWindow(s.parentWindow);
    int position = s.position;
    w = s.width, h = s.height, x = 0, y = 0;
    if (position == GLUI_SUBWINDOW_TOP || position == GLUI_SUBWINDOW_BOTTOM) {
        w = parent.width;
        if (position == GLUI_SUBWINDOW_BOTTOM) y = parent.height - h;
    } else {
        h = parent.height;
        if (position == GLUI_SUBWINDOW_RIGHT) x = parent.width - w;
    }
}

// Puts a subwindow on its edge.
void placeOnEdge(GLUI* gui) {
    State& s = *gui->state;
    int x, y, w, h;
    edgeGeometry(s, x, y, w, h);
    // Asked again for the geometry it has, GLUT reshapes it all the same,
    // and the panel is drawn twice more.
    const int placed[4] = {x, y, w, h};
    const bool moved = s.windowId > 0 && !std::equal(placed, placed + 4, s.placed);
    if (moved) {
        std::copy(placed, placed + 4, s.placed);
        // Not at rest until it has drawn at that size: GLUT reports the
        // new size only once the server has made it.
        postRedisplay(gui);
        int current = glutGetWindow();
        glutSetWindow(s.windowId);
        glutPositionWindow(x, y);
        glutReshapeWindow(w > 0 ? w : 1, h > 0 ? h : 1);
        if (current) glutSetWindow(current);
    }
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
    if (moved && placedFunction) placedFunction();
}

// The subwindow's size across its edge for content of this size; true when
// it changed.
bool sizeToContent(State& s, float width, float height) {
    int want = static_cast<int>(width + 0.999f) + 2 * windowPad();
    int position = s.position;
    bool sideways = position == GLUI_SUBWINDOW_LEFT || position == GLUI_SUBWINDOW_RIGHT;
    if (!sideways) want = static_cast<int>(height + 0.999f) + 2 * windowPad();
    int& size = sideways ? s.width : s.height;
    if (want == size) return false;
    size = want;
    return true;
}

InputEvent event(InputEvent::Kind kind, int code, int x, int y, bool withModifiers = true) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.x = x;
    e.y = y;
    // Only valid inside GLUT's input callbacks, so taken now.
    if (withModifiers) e.modifiers = glutGetModifiers();
    return e;
}

// A field that holds the keyboard loses it to a click elsewhere: it is
// deactivated, and committed, in frames of its own window run at once, so
// that its callback comes before whatever the click does.
void defocusOthers(GLUI* except) {
    int current = glutGetWindow();
    for (GLUI* g : GLUI_Master.windows()) {
        State& s = *g->state;
        if (g == except || !s.editing) continue;
        s.defocusRequested = true;
        runFrame(g);
    }
    if (current) glutSetWindow(current);
}

// Subwindow callbacks.

// GLUT asks for a frame when the window was exposed.
void subDisplay() {
    if (GLUI* g = guiOf(glutGetWindow())) {
        g->state->exposed = true;
        g->state->exposures++;
        g->state->mustShow = true;
        runFrame(g);
    }
}

// A subwindow covered when it appears gets no display until uncovered: it
// runs its frames all the same, as it takes input and calls back.
void subStatus(int status) {
    GLUI* g = guiOf(glutGetWindow());
    if (!g || g->state->exposed || (status != GLUT_FULLY_COVERED && status != GLUT_HIDDEN)) return;
    g->state->exposed = true;
    postRedisplay(g);
}

void subReshape(int w, int h) {
    if (GLUI* g = guiOf(glutGetWindow())) {
        State& s = *g->state;
        s.width = w;
        s.height = h;
        postRedisplay(g);
    }
}

void subMouse(int button, int state, int x, int y) {
    if (GLUI* g = guiOf(glutGetWindow())) mouseIn(g, button, state, x, y, glutGetModifiers());
}

void subMotion(int x, int y) {
    if (GLUI* g = guiOf(glutGetWindow())) deliver(g, event(InputEvent::Motion, 0, x, y, false));
}

void subEntry(int state) {
    GLUI* g = guiOf(glutGetWindow());
    if (g && state == GLUT_LEFT) deliver(g, event(InputEvent::Leave, 0, 0, 0, false));
}

// Keys over a subwindow go to the field that holds the keyboard, wherever it is.
GLUI* keyTarget(GLUI* over) {
    GLUI* editing = editingGui();
    return editing ? editing : over;
}

void subKeyboard(unsigned char key, int x, int y) {
    if (GLUI* g = guiOf(glutGetWindow())) deliver(keyTarget(g), event(InputEvent::KeyDown, key, x, y));
}

void subKeyboardUp(unsigned char key, int x, int y) {
    if (GLUI* g = guiOf(glutGetWindow())) deliver(keyTarget(g), event(InputEvent::KeyUp, key, x, y));
}

void subSpecial(int key, int x, int y) {
    if (GLUI* g = guiOf(glutGetWindow())) deliver(keyTarget(g), event(InputEvent::SpecialDown, key, x, y));
}

void subSpecialUp(int key, int x, int y) {
    if (GLUI* g = guiOf(glutGetWindow())) deliver(keyTarget(g), event(InputEvent::SpecialUp, key, x, y));
}

// Creates the subwindows of the windows that have none yet, each on its
// edge at the size of its content, so that its first frame is its only one.
void openWindows() {
    int current = glutGetWindow();
    for (GLUI* g : GLUI_Master.windows()) {
        State& s = *g->state;
        if (s.windowId > 0) continue;
        const MainWindow& parent = sizedMainWindow(s.parentWindow);
        const glui_detail::FrameResult r = glui_detail::measure(*g, *s.view, parent.width, parent.height);
        sizeToContent(s, r.width, r.height);
        edgeGeometry(s, s.x, s.y, s.width, s.height);
        s.width = std::max(s.width, 1);
        s.height = std::max(s.height, 1);
        const int placed[4] = {s.x, s.y, s.width, s.height};
        std::copy(placed, placed + 4, s.placed);
        s.madeWidth = s.width;
        s.madeHeight = s.height;
        s.windowId = glutCreateSubWindow(s.parentWindow, s.x, s.y, s.width, s.height);
        shareContextOfNewWindow(s.windowId);
        glutDisplayFunc(subDisplay);
        glutReshapeFunc(subReshape);
        glutMouseFunc(subMouse);
        glutMotionFunc(subMotion);
        glutPassiveMotionFunc(subMotion);
        glutEntryFunc(subEntry);
        glutKeyboardFunc(subKeyboard);
        glutKeyboardUpFunc(subKeyboardUp);
        glutSpecialFunc(subSpecial);
        glutSpecialUpFunc(subSpecialUp);
        glutWindowStatusFunc(subStatus);
        postRedisplay(g);
    }
    if (current) glutSetWindow(current);
}

// Main window wrappers.

// The largest window GL can draw into: no viewport reaches past
// GL_MAX_VIEWPORT_DIMS, and llvmpipe crashes on a drawable (the main window
// or a subwindow as tall as it) of 32767 x 32767.
void drawableLimit(int& maxWidth, int& maxHeight) {
    static GLint limit[2] = {0, 0};
    if (limit[0] <= 0 || limit[1] <= 0) {
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
        GLint surface = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &surface);
        // A context without the query leaves surface at 0 and an error set.
        while (glGetError() != GL_NO_ERROR) {}
        for (GLint& l : limit)
            if (surface > 0 && (l <= 0 || l > surface)) l = surface;
    }
    maxWidth = limit[0] > 0 ? limit[0] : std::numeric_limits<int>::max();
    maxHeight = limit[1] > 0 ? limit[1] : std::numeric_limits<int>::max();
}

bool drawable(int w, int h) {
    int maxWidth, maxHeight;
    drawableLimit(maxWidth, maxHeight);
    return w <= maxWidth && h <= maxHeight;
}

// Timers run once GLUT has read the events waiting.
void capSize(int window) {
    MainWindow& mw = mainWindow(window);
    mw.capDue = false;
    if (drawable(mw.givenWidth, mw.givenHeight)) return;
    int maxWidth, maxHeight;
    drawableLimit(maxWidth, maxHeight);
    const int current = glutGetWindow();
    glutSetWindow(window);
    mw.capAsked = true;
    mw.capWidth = std::min(mw.givenWidth, maxWidth);
    mw.capHeight = std::min(mw.givenHeight, maxHeight);
    mw.laterSize = false;
    glutReshapeWindow(mw.capWidth, mw.capHeight);
    if (current) glutSetWindow(current);
}

// A main window made larger than GL can draw (by a window manager, say) is
// made smaller again; false until it is: the program's reshape and the
// subwindows wait for the size it gets.
bool takeSize(int window, int w, int h) {
    MainWindow& mw = mainWindow(window);
    mw.givenWidth = w;
    mw.givenHeight = h;
    if (!drawable(w, h)) {
        if (!mw.capDue) glutTimerFunc(0, capSize, window);
        mw.capDue = true;
        return false;
    }
    if (!mw.capAsked) return true;
    if (w != mw.capWidth || h != mw.capHeight) {
        mw.laterSize = true;
        mw.laterWidth = w;
        mw.laterHeight = h;
        return true;
    }
    mw.capAsked = false;
    if (!mw.laterSize) return true;
    glutReshapeWindow(mw.laterWidth, mw.laterHeight);
    return false;
}

void mainReshape(int w, int h) {
    int window = glutGetWindow();
    if (!takeSize(window, w, h)) return;
    MainWindow& mw = mainWindow(window);
    mw.width = w;
    mw.height = h;
    if (mw.reshape)
        mw.reshape(w, h);
    else
        glViewport(0, 0, w, h);
    // GLUT leaves subwindows where they were; put them back on their edges.
    for (GLUI* g : GLUI_Master.windows())
        if (g->state->parentWindow == window) placeOnEdge(g);
    glutSetWindow(window);
}

void mainKeyboard(unsigned char key, int x, int y) {
    MainWindow& mw = mainWindow(glutGetWindow());
    if (GLUI* g = editingGui()) {
        mw.keyTarget[key] = g;
        deliver(g, event(InputEvent::KeyDown, key, x, y));
        return;
    }
    if (mw.keyboard) mw.keyboard(key, x, y);
}

void mainKeyboardUp(unsigned char key, int x, int y) {
    MainWindow& mw = mainWindow(glutGetWindow());
    if (GLUI* g = mw.keyTarget[key]) {
        mw.keyTarget[key] = nullptr;
        deliver(g, event(InputEvent::KeyUp, key, x, y));
    }
}

void mainSpecial(int key, int x, int y) {
    MainWindow& mw = mainWindow(glutGetWindow());
    if (GLUI* g = editingGui()) {
        mw.specialTarget[key] = g;
        deliver(g, event(InputEvent::SpecialDown, key, x, y));
        return;
    }
    if (mw.special) mw.special(key, x, y);
}

void mainSpecialUp(int key, int x, int y) {
    MainWindow& mw = mainWindow(glutGetWindow());
    auto it = mw.specialTarget.find(key);
    if (it == mw.specialTarget.end()) return;
    GLUI* g = it->second;
    mw.specialTarget.erase(it);
    deliver(g, event(InputEvent::SpecialUp, key, x, y));
}

void idle() {
    if (idleFunction) idleFunction();
}

}  // namespace

GLUI::~GLUI() {
    if (state->view) {
        // The view frees GL objects: give it the context it draws in if GLUT
        // still runs.
        const bool drawing = glutGet(GLUT_INIT_STATE) && state->windowId > 0;
        if (drawing) glui_detail::beginDrawing(this);
        glui_detail::destroyView(state->view);
        if (drawing) glui_detail::endDrawing(this);
    }
    for (GLUI_Control* c : state->owned) delete c;
    delete state;
}

GLUI_Master_Object::GLUI_Master_Object() = default;

GLUI_Master_Object::~GLUI_Master_Object() {
    // Runs at exit, possibly from inside a control callback (the Quit button
    // calls exit): no frame is in progress then, and none follows.
    for (GLUI* g : guis) delete g;
    guis.clear();
}

GLUI* GLUI_Master_Object::create_glui_subwindow(int parent_window, int window_alignment) {
    GLUI* gui = glui_detail::newWindow(parent_window, window_alignment);
    guis.push_back(gui);
    gui->state->view = glui_detail::createView();
    postRedisplay(gui);
    // The subwindow comes once the program has added the controls, at the
    // size they take: before GLUT's first pass draws anything.
    static bool armed = false;
    if (!armed) {
        armed = true;
        glutTimerFunc(
            0,
            [](int) {
                armed = false;
                openWindows();
            },
            0);
    }
    return gui;
}

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int, int)) {
    mainWindow(glutGetWindow()).reshape = f;
    glutReshapeFunc(mainReshape);
}

void GLUI_Master_Object::set_glutKeyboardFunc(void (*f)(unsigned char, int, int)) {
    mainWindow(glutGetWindow()).keyboard = f;
    glutKeyboardFunc(mainKeyboard);
    glutKeyboardUpFunc(mainKeyboardUp);
    glutSpecialFunc(mainSpecial);
    glutSpecialUpFunc(mainSpecialUp);
}

void GLUI_Master_Object::set_glutSpecialFunc(void (*f)(int, int, int)) {
    mainWindow(glutGetWindow()).special = f;
    glutSpecialFunc(mainSpecial);
    glutSpecialUpFunc(mainSpecialUp);
}

void GLUI_Master_Object::set_glutMouseFunc(void (*f)(int, int, int, int)) {
    mainWindow(glutGetWindow()).mouse = f;
    glutMouseFunc(mainMouse);
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)()) {
    // The layer itself needs no idle work: without a function nothing runs
    // between events.
    idleFunction = f;
    glutIdleFunc(f ? idle : nullptr);
}

void GLUI_Master_Object::set_placed_func(void (*f)()) { placedFunction = f; }

void GLUI_Master_Object::set_press_func(void (*f)()) { pressFunction = f; }

void GLUI_Master_Object::set_shown_func(void (*f)()) { shownFunction = f; }

void GLUI_Master_Object::prepare_drawing() {
    const int current = glutGetWindow();
    // The panels draw in the first one's context.
    for (GLUI* g : windows()) {
        if (g->get_glut_window_id() <= 0 || !g->state->view) continue;
        glui_detail::beginDrawing(g);
        glui_detail::prepareDrawing(*g, *g->state->view);
        glui_detail::endDrawing(g);
        break;
    }
    if (current) glutSetWindow(current);
}

GLUI_Master_Object GLUI_Master;

namespace glui_detail {

void beginDrawing(GLUI* gui) {
    const int id = gui->get_glut_window_id();
    glutSetWindow(id);
    beginSharedDrawing(id);
}

void endDrawing(GLUI* gui) { endSharedDrawing(gui->get_glut_window_id()); }

void shown() {
    if (shownFunction) shownFunction();
}

bool fitToContent(GLUI* gui, float width, float height) {
    State& s = *gui->state;
    const int before = s.width * s.height;
    if (!sizeToContent(s, width, height)) return false;
    const bool shrinks = s.width * s.height < before;
    placeOnEdge(gui);
    // What the subwindow no longer covers must be drawn again; a wider one
    // uncovers nothing.
    if (shrinks) glutPostWindowRedisplay(s.parentWindow);
    return true;
}

// The wheel scrolls; it is no press.
bool pressed(int button, int state) {
    return state == GLUT_DOWN &&
           (button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON || button == GLUT_RIGHT_BUTTON);
}

void mouseIn(GLUI* g, int button, int state, int x, int y, int modifiers) {
    if (state == GLUT_DOWN) defocusOthers(g);
    InputEvent e = event(InputEvent::Button, button, x, y, false);
    e.state = state;
    e.modifiers = modifiers;
    deliver(g, e);
    // After the press is queued: what the hook enables was greyed when the
    // user pressed, and stays unpressed.
    if (pressed(button, state) && pressFunction) {
        const int window = glutGetWindow();
        pressFunction();
        glutSetWindow(window);
    }
}

void mainMouse(int button, int state, int x, int y) {
    int window = glutGetWindow();
    // Commit an active field now, so that its callback has run before the
    // program sees the click.
    if (state == GLUT_DOWN) defocusOthers(nullptr);
    glutSetWindow(window);
    if (pressed(button, state) && pressFunction) {
        pressFunction();
        glutSetWindow(window);
    }
    MainWindow& mw = mainWindow(window);
    if (mw.mouse) mw.mouse(button, state, x, y);
}

}  // namespace glui_detail
