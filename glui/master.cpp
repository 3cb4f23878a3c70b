// The GLUT side of the layer: subwindows on the edges of their main window,
// their input queues, when they redraw, and the main window's wrappers.
#include <GL/freeglut.h>

#include <map>

#include "glui/glui_internal.h"

using glui_detail::InputEvent;
using glui_detail::windowPad;
using State = glui_detail::WindowState;

namespace {

// The program's handlers of one main window, and which subwindow got a key
// that was forwarded to it, so that its release goes there too.
struct MainWindow {
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    int width = 0;
    int height = 0;
    GLUI* keyTarget[256] = {};
    std::map<int, GLUI*> specialTarget;
};

std::map<int, MainWindow> mainWindows;
void (*idleFunction)() = nullptr;
unsigned long inputEvents = 0;

// Once the input is applied and while drawing still changes, frames follow
// each other this far apart.
const int FRAME_MS = 16;
// A window whose drawing never settles stops after this many frames
// without input.
const int MAX_FRAMES_WITHOUT_INPUT = 60;

MainWindow& mainWindow(int id) {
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

int indexOf(const GLUI* gui) {
    const auto& all = GLUI_Master.windows();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == gui) return static_cast<int>(i);
    return -1;
}

GLUI* editingGui() {
    for (GLUI* g : GLUI_Master.windows())
        if (g->state->editing) return g;
    return nullptr;
}

void frameTimer(int index);

// A timer's value: the window's index in the low bits, its token above.
const int INDEX_BITS = 8;

// Frames run from a timer rather than from GLUT's redisplay, which skips
// windows that are covered: a covered panel still takes its input and
// calls back. GLUT timers cannot be cancelled: a frame wanted sooner than
// the armed timer arms one of its own, and the overtaken timer finds its
// token stale.
void requestFrame(GLUI* gui, int delayMs) {
    State& s = *gui->state;
    s.framePending = true;
    // A window without a subwindow (in unit tests) only lays out.
    if (gui->get_glut_window_id() <= 0) return;
    int due = glutGet(GLUT_ELAPSED_TIME) + delayMs;
    if (s.timerArmed && s.timerDue <= due) return;
    s.timerArmed = true;
    s.timerDue = due;
    s.timerToken = (s.timerToken + 1) & 0xffff;
    glutTimerFunc(delayMs, frameTimer, s.timerToken << INDEX_BITS | indexOf(gui));
}

void postRedisplay(GLUI* gui) {
    gui->state->framesSinceChange = 0;
    requestFrame(gui, 0);
}

// Puts a subwindow on its edge at full height (or width), as wide as its
// content.
void placeOnEdge(GLUI* gui) {
    State& s = *gui->state;
    const MainWindow& parent = mainWindow(gui->state->parentWindow);
    int position = gui->state->position;
    int w = s.width, h = s.height, x = 0, y = 0;
    if (position == GLUI_SUBWINDOW_TOP || position == GLUI_SUBWINDOW_BOTTOM) {
        w = parent.width;
        if (position == GLUI_SUBWINDOW_BOTTOM) y = parent.height - h;
    } else {
        h = parent.height;
        if (position == GLUI_SUBWINDOW_RIGHT) x = parent.width - w;
    }
    int current = glutGetWindow();
    glutSetWindow(gui->get_glut_window_id());
    glutPositionWindow(x, y);
    glutReshapeWindow(w > 0 ? w : 1, h > 0 ? h : 1);
    if (current) glutSetWindow(current);
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
}

void runFrame(GLUI* gui);

void frameTimer(int value) {
    const auto& all = GLUI_Master.windows();
    int index = value & ((1 << INDEX_BITS) - 1);
    if (index >= static_cast<int>(all.size())) return;
    State& s = *all[index]->state;
    if (value >> INDEX_BITS != s.timerToken) return;
    s.timerArmed = false;
    if (s.framePending) runFrame(all[index]);
}

// Carries out what the user did in the last frame. Callbacks run with the
// main graphics window current and may change any control.
void dispatch(GLUI* gui) {
    State& s = *gui->state;
    std::vector<glui_detail::Action> actions;
    actions.swap(s.actions);
    int gfx = gui->state->mainGfxWindow;
    int target = gfx > 0 ? gfx : gui->state->parentWindow;
    for (const glui_detail::Action& a : actions) {
        GLUI_Control* c = a.control;
        switch (a.kind) {
        case glui_detail::Action::Toggle:
            c->state->open = !c->state->open;
            glui_detail::changed(gui);
            continue;
        case glui_detail::Action::Choose: {
            auto* group = static_cast<GLUI_RadioGroup*>(c);
            if (a.index == group->get_int_val()) continue;
            group->set_int_val(a.index);
            break;
        }
        case glui_detail::Action::Commit: {
            auto* field = static_cast<GLUI_EditText*>(c);
            field->state->value = a.value;
            field->state->text = a.text;
            if (float* live = field->state->liveFloat) *live = a.value;
            glui_detail::changed(gui);
            break;
        }
        case glui_detail::Action::Press:
            break;
        }
        if (!c->state->callback) continue;
        glutSetWindow(target);
        c->state->callback(c->get_id());
    }
}

// Draws one frame and carries out what the user did in it; returns whether
// it looks different from the frame before.
bool drawOne(GLUI* gui) {
    State& s = *gui->state;
    s.inFrame = true;
    s.framePending = false;
    // Keys typed before the click that ends the edit still belong to the
    // field: the focus goes only once they have all been applied.
    bool defocus = s.defocusRequested && s.queue.empty();
    if (defocus) s.defocusRequested = false;
    glutSetWindow(gui->get_glut_window_id());
    glui_detail::FrameResult r =
        glui_detail::drawFrame(*gui, *s.view, s.queue, defocus, s.width, s.height, s.actions, s.layout);
    s.frames++;
    s.framesSinceChange++;
    s.editing = r.editing;
    bool differs = r.hash != s.lastHash;
    s.lastHash = r.hash;

    int want = static_cast<int>(r.width + 0.999f) + 2 * windowPad();
    int position = gui->state->position;
    bool sideways = position == GLUI_SUBWINDOW_LEFT || position == GLUI_SUBWINDOW_RIGHT;
    if (!sideways) want = static_cast<int>(r.height + 0.999f) + 2 * windowPad();
    if (want != (sideways ? s.width : s.height)) {
        (sideways ? s.width : s.height) = want;
        placeOnEdge(gui);
        differs = true;
        // What the subwindow no longer covers must be drawn again.
        glutPostWindowRedisplay(gui->state->parentWindow);
    }
    s.inFrame = false;

    int current = glutGetWindow();
    dispatch(gui);
    if (current) glutSetWindow(current);
    return differs;
}

// Queued input is applied at once, frame after frame with no pause between
// them, so that each press meets the controls as the user saw them. Then
// frames follow at a short pace until two in a row look the same.
void runFrame(GLUI* gui) {
    State& s = *gui->state;
    if (s.inFrame) return;
    bool differs = false;
    do {
        differs = drawOne(gui);
    } while (!s.queue.empty() || s.defocusRequested);
    if ((differs || s.framesSinceChange < 2) && s.framesSinceChange <= MAX_FRAMES_WITHOUT_INPUT)
        requestFrame(gui, FRAME_MS);
}

void deliver(GLUI* gui, InputEvent e) {
    e.time = ++inputEvents;
    gui->state->queue.push_back(e);
    postRedisplay(gui);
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
        g->state->exposures++;
        runFrame(g);
    }
}

void subReshape(int w, int h) {
    if (GLUI* g = guiOf(glutGetWindow())) {
        State& s = *g->state;
        s.width = w;
        s.height = h;
        postRedisplay(g);
    }
}

void mouseIn(GLUI* g, int button, int state, int x, int y, int modifiers) {
    if (state == GLUT_DOWN) defocusOthers(g);
    InputEvent e = event(InputEvent::Button, button, x, y, false);
    e.state = state;
    e.modifiers = modifiers;
    deliver(g, e);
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

// Main window wrappers.

void mainReshape(int w, int h) {
    int window = glutGetWindow();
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

void mainMouse(int button, int state, int x, int y) {
    int window = glutGetWindow();
    // Commit an active field now, so that its callback has run before the
    // program sees the click.
    if (state == GLUT_DOWN) defocusOthers(nullptr);
    glutSetWindow(window);
    MainWindow& mw = mainWindow(window);
    if (mw.mouse) mw.mouse(button, state, x, y);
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
    }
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

namespace glui_detail {

void changed(GLUI* gui) {
    if (gui) postRedisplay(gui);
}

unsigned long inputClock() { return inputEvents; }

}  // namespace glui_detail

GLUI::~GLUI() {
    if (state->view) {
        // The view frees GL objects: give it its own context if GLUT still runs.
        if (glutGet(GLUT_INIT_STATE)) glutSetWindow(state->windowId);
        glui_detail::destroyView(state->view);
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
    int current = glutGetWindow();
    GLUI* gui = glui_detail::newWindow(parent_window, window_alignment);
    guis.push_back(gui);
    State& s = *gui->state;
    const MainWindow& parent = mainWindow(parent_window);
    s.width = 1;
    s.height = parent.height;
    bool sideways = window_alignment == GLUI_SUBWINDOW_LEFT || window_alignment == GLUI_SUBWINDOW_RIGHT;
    if (!sideways) {
        s.width = parent.width;
        s.height = 1;
    }
    int x = window_alignment == GLUI_SUBWINDOW_RIGHT ? parent.width - s.width : 0;
    int y = window_alignment == GLUI_SUBWINDOW_BOTTOM ? parent.height - s.height : 0;
    int id = glutCreateSubWindow(parent_window, x, y, s.width, s.height);
    s.windowId = id;
    s.x = x;
    s.y = y;
    // The new subwindow and its GL context are current now.
    s.view = glui_detail::createView();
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
    postRedisplay(gui);
    if (current) glutSetWindow(current);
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

GLUI_Master_Object GLUI_Master;

namespace glui_detail {

void runFrameNow(GLUI* gui) { runFrame(gui); }

void deliverEvent(GLUI* gui, const InputEvent& e) { deliver(gui, e); }

void subwindowMouse(GLUI* gui, int button, int state, int x, int y) { mouseIn(gui, button, state, x, y, 0); }

void mainMouseEvent(int button, int state, int x, int y) { mainMouse(button, state, x, y); }

bool atRest(const GLUI* gui) {
    const State& s = *gui->state;
    return s.queue.empty() && !s.framePending && s.actions.empty() && !s.defocusRequested;
}

}  // namespace glui_detail
