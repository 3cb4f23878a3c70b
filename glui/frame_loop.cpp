// The frame loop of the layer's windows: their input queues, the timers that
// run their frames, when they come to rest, and the guard against a frame
// that starts inside another (a callback that changes a control).
#include <GL/freeglut.h>

#include <algorithm>

#include "glui/glui_internal.h"

using glui_detail::InputEvent;
using State = glui_detail::WindowState;

namespace {

unsigned long inputEvents = 0;
// Windows whose look a control callback changed, while callbacks run.
std::vector<GLUI*> changedByCallbacks;
int callbacksRunning = 0;
// While the layer's frame timers run: GLUT runs the timers of a pass that
// were due when it began them, so one armed now, due later, fires in a
// pass to come.
bool inFrameTimer = false;

// Once the input is applied and while drawing still changes, frames follow
// each other this far apart.
const int FRAME_MS = 16;
// A window whose drawing never settles stops after this many frames
// without input.
const int MAX_FRAMES_WITHOUT_INPUT = 60;

int indexOf(const GLUI* gui) {
    const auto& all = GLUI_Master.windows();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == gui) return static_cast<int>(i);
    return -1;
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
    if (s.waitsForNextPass) delayMs = std::max(delayMs, 1);
    int due = glutGet(GLUT_ELAPSED_TIME) + delayMs;
    if (s.timerArmed && s.timerDue <= due) return;
    s.timerArmed = true;
    s.timerDue = due;
    s.timerToken = (s.timerToken + 1) & 0xffff;
    s.armedInTimers = inFrameTimer;
    glutTimerFunc(delayMs, frameTimer, s.timerToken << INDEX_BITS | indexOf(gui));
}

void frameTimer(int value) {
    const auto& all = GLUI_Master.windows();
    int index = value & ((1 << INDEX_BITS) - 1);
    if (index >= static_cast<int>(all.size())) return;
    State& s = *all[index]->state;
    if (value >> INDEX_BITS != s.timerToken) return;
    s.timerArmed = false;
    const bool wasInFrameTimer = inFrameTimer;
    inFrameTimer = true;
    // Armed while GLUT read input, the timer may run in the very pass that
    // is to draw the main window: it arms another, for the next.
    if (s.waitsForNextPass && !s.armedInTimers) {
        requestFrame(all[index], 1);
    } else {
        s.waitsForNextPass = false;
        if (s.framePending) glui_detail::runFrame(all[index]);
    }
    inFrameTimer = wasInFrameTimer;
}

// Carries out what the user did in the last frame. Callbacks run with the
// main graphics window current and may change any control.
void dispatch(GLUI* gui) {
    State& s = *gui->state;
    std::vector<glui_detail::Action> actions;
    actions.swap(s.actions);
    int gfx = s.mainGfxWindow;
    int target = gfx > 0 ? gfx : s.parentWindow;
    ++callbacksRunning;
    for (const glui_detail::Action& a : actions) {
        GLUI_Control* c = a.control;
        switch (a.kind) {
        case glui_detail::Action::Toggle: {
            bool& open = glui_detail::stateOf<glui_detail::PanelState>(c).open;
            open = !open;
            glui_detail::changed(gui);
            break;
        }
        case glui_detail::Action::Choose: {
            auto* group = static_cast<GLUI_RadioGroup*>(c);
            if (a.index == group->get_int_val()) continue;
            group->set_int_val(a.index);
            break;
        }
        case glui_detail::Action::Commit: {
            auto& field = glui_detail::stateOf<glui_detail::EditTextState>(c);
            field.value = a.value;
            field.text = a.text;
            if (float* live = field.liveFloat) *live = a.value;
            glui_detail::changed(gui);
            break;
        }
        case glui_detail::Action::Select:
            // An earlier callback of the frame may have changed the items.
            if (a.index >= static_cast<GLUI_List*>(c)->get_item_count()) continue;
            glui_detail::stateOf<glui_detail::ListState>(c).current = a.index;
            glui_detail::changed(gui);
            break;
        case glui_detail::Action::Press: break;
        }
        if (!c->state->callback) continue;
        glutSetWindow(target);
        c->state->callback(c->get_id());
    }
    --callbacksRunning;
}

// Draws one frame, applying the queued input or none, and carries out what
// the user did in it; returns whether it looks different from the frame
// before.
bool drawOne(GLUI* gui, bool withInput) {
    State& s = *gui->state;
    s.inFrame = true;
    s.framePending = false;
    // Keys typed before the click that ends the edit still belong to the
    // field: the focus goes only once they have all been applied.
    bool defocus = withInput && s.defocusRequested && s.queue.empty();
    if (defocus) s.defocusRequested = false;
    static std::deque<InputEvent> none;
    const long swaps = s.swaps;
    glui_detail::beginDrawing(gui);
    glui_detail::FrameResult r = glui_detail::drawFrame(*gui, *s.view, withInput ? s.queue : none, defocus, s.width,
                                                        s.height, s.actions, s.layout);
    glui_detail::endDrawing(gui);
    if (s.swaps != swaps) glui_detail::shown();
    s.frames++;
    s.framesSinceChange++;
    s.editing = r.editing;
    s.heldBack = r.heldBack;
    bool differs = r.hash != s.lastHash;
    s.lastHash = r.hash;
    if (glui_detail::fitToContent(gui, r.width, r.height)) differs = true;
    s.inFrame = false;

    int current = glutGetWindow();
    dispatch(gui);
    if (current) glutSetWindow(current);
    return differs;
}

// Whether a callback changed the window's look; forgets it.
bool takeChanged(GLUI* gui) {
    auto it = std::find(changedByCallbacks.begin(), changedByCallbacks.end(), gui);
    if (it == changedByCallbacks.end()) return false;
    changedByCallbacks.erase(it);
    return true;
}

// A dragged field's change reaches the main window first: its frame comes
// in this pass of GLUT's, and the windows that the change reached, this
// one too, are drawn in the next.
void drawAfterTheMainWindow(GLUI* gui) {
    takeChanged(gui);
    std::vector<GLUI*> later;
    later.swap(changedByCallbacks);
    later.push_back(gui);
    for (GLUI* g : later) {
        State& s = *g->state;
        // A timer armed sooner by the change finds its token stale.
        s.timerArmed = false;
        s.waitsForNextPass = g->get_glut_window_id() > 0;
        requestFrame(g, 1);
    }
}

// What the callbacks changed is drawn now, before GLUT goes on to the
// redraw of the main window that they asked for: with a heavy scene that
// takes seconds, and a pressed button or a chosen item must not wait.
void drawChangedWindows() {
    while (!changedByCallbacks.empty()) {
        GLUI* g = changedByCallbacks.back();
        changedByCallbacks.pop_back();
        if (g->get_glut_window_id() > 0) glui_detail::runFrame(g);
    }
}

}  // namespace

namespace glui_detail {

// Queued input is applied at once, frame after frame with no pause between
// them, so that each press meets the controls as the user saw them, and
// then what it changed is drawn; what a drag across a field changed is
// drawn after the main window's frame, and before any input since. Then
// frames follow at a short pace until two in a row look the same.
void runFrame(GLUI* gui) {
    State& s = *gui->state;
    // Until GLUT first displays the subwindow, its frame waits (pending);
    // so does one that waits for the main window's, until its timer.
    if (s.inFrame || !s.exposed || s.waitsForNextPass) return;
    bool differs = false;
    bool withInput = !s.heldBack;
    do {
        differs = drawOne(gui, withInput);
        withInput = true;
        if (s.heldBack) {
            drawAfterTheMainWindow(gui);
            return;
        }
    } while (!s.queue.empty() || s.defocusRequested || takeChanged(gui));
    if ((differs || s.framesSinceChange < 2) && s.framesSinceChange <= MAX_FRAMES_WITHOUT_INPUT)
        requestFrame(gui, FRAME_MS);
    drawChangedWindows();
}

void postRedisplay(GLUI* gui) {
    gui->state->framesSinceChange = 0;
    requestFrame(gui, 0);
}

void deliver(GLUI* gui, InputEvent e) {
    e.time = ++inputEvents;
    gui->state->queue.push_back(e);
    postRedisplay(gui);
}

void changed(GLUI* gui) {
    if (!gui) return;
    // A change from outside the callbacks (a step of an animation, run by a
    // timer) is drawn in GLUT's next pass: a frame drawn at once, between
    // steps that are late and due in this pass, would put the rest of them
    // off to later passes, each with a frame of the view.
    gui->state->framesSinceChange = 0;
    requestFrame(gui, callbacksRunning > 0 ? 0 : 1);
    if (callbacksRunning > 0 &&
        std::find(changedByCallbacks.begin(), changedByCallbacks.end(), gui) == changedByCallbacks.end())
        changedByCallbacks.push_back(gui);
}

unsigned long inputClock() { return inputEvents; }

bool atRest(const GLUI* gui) {
    const State& s = *gui->state;
    return s.queue.empty() && !s.framePending && s.actions.empty() && !s.defocusRequested;
}

}  // namespace glui_detail
