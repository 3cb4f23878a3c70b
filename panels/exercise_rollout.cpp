// The rollout "Exercise" of the primitives panel: a solid to bring onto the
// ghost of a target, from the built-in set or a teacher's "exercises.txt".
#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <utility>

#include "panels/internal.h"
#include "persistence/persistence.h"
#include "text/text.h"
#include "viewer/viewer.h"

GLUI_Rollout* exerciseRollout = nullptr;
GLUI_StaticText* exerciseCountText = nullptr;
GLUI_StaticText* exerciseSolvedText = nullptr;
GLUI_StaticText* exerciseTaskText = nullptr;
GLUI_Button* exerciseStartButton = nullptr;
GLUI_Button* exercisePreviousButton = nullptr;
GLUI_Button* exerciseNextButton = nullptr;
GLUI_StaticText* exerciseStatusText = nullptr;
GLUI_Button* exerciseHintButton = nullptr;
GLUI_Button* exerciseReloadButton = nullptr;
GLUI_StaticText* exerciseHintText = nullptr;
GLUI_StaticText* exerciseNoticeText = nullptr;

namespace {

// A solid that Start added, as it was then: while it stays so, a later
// Start puts it out of the way.
struct StartedSolid {
    int id;
    int type;
    float params[4];
};

// The exercise in play and the set it belongs to.
struct ExercisePlay {
    std::vector<Exercise> exercises;
    std::vector<std::array<float, 16>> targets;  // each exercise's Composed matrix
    std::vector<bool> solved;                    // matched once in this run
    std::size_t shown = 0;
    // Whether Start has shown the target since the exercise came up.
    bool started = false;
    // Lines of every task as shown, so that the buttons below stay put.
    std::size_t taskLines = 1;
    // Each exercise's hints asked for: 0 none, 1 its target's matrix, 2 the
    // first step of a solution too.
    std::vector<int> hints;
    // How each was first solved: 0 not yet, 1 without hints, 2 with.
    std::vector<int> solvedHow;
    // Whether the status reads "Matched": a change to it is a match, which
    // the record of exercises done gets, unless it is the one recorded last.
    bool matched = false;
    std::string lastRecord;
    // Why the teacher's file was refused, and whether the record could not
    // be written; empty when all is well.
    std::string refusal;
    bool recordFailed = false;
    std::vector<StartedSolid> startedSolids;
};
ExercisePlay play;

// The rows of the target's matrix, then the first step, as asked for.
std::string hintText(std::size_t k) {
    std::string text;
    if (play.hints[k] >= 1) {
        text = "Target:";
        for (const std::string& row : matrixRows(play.targets[k].data(), 1)) text += "\n" + row;
    }
    const std::list<Transformation>& steps = play.exercises[k].solid.transformations;
    if (play.hints[k] >= 2 && !steps.empty()) {
        // The oldest step, without its number.
        const std::string step = describeStep(1, steps.back()).substr(3);
        text += "\n" + wrapLines("First step: " + step, TASK_WIDTH, 1);
    }
    return text;
}

// Lines above the exercise that say what went wrong with the files.
void showNotice() {
    std::string notice = play.refusal;
    if (play.recordFailed) {
        if (!notice.empty()) notice += " ";
        const std::size_t n = unwrittenDoneExercises();
        notice += "exercises-done.txt can not be saved: " + std::to_string(n) +
                  (n == 1 ? " entry waits" : " entries wait") + " to be written.";
    }
    exerciseNoticeText->set_text(wrapLines(notice, TASK_WIDTH, 1).c_str());
    exerciseNoticeText->set_visible(!notice.empty());
}

void showHints() {
    const std::size_t k = play.shown;
    const bool any = k < play.exercises.size() && play.hints[k] > 0;
    exerciseHintText->set_text(any ? hintText(k).c_str() : "");
    exerciseHintText->set_visible(any);
    if (play.started && k < play.exercises.size() && play.hints[k] < 2)
        exerciseHintButton->enable();
    else
        exerciseHintButton->disable();
}

// The entry of the match for the record: the solid's steps as Steps shows
// them, oldest first.
void recordMatch(const Primitive& p) {
    DoneExercise done{play.shown + 1, play.exercises[play.shown].task, play.hints[play.shown] > 0, {}};
    std::size_t k = p.stepCount();
    done.steps.resize(k);
    for (const Transformation& t : p.transformations) {
        done.steps[k - 1] = describeStep(k, t);
        k--;
    }
    std::string key = std::to_string(play.shown) + " " + std::to_string(p.id);
    for (const std::string& step : done.steps) key += "\n" + step;
    if (key == play.lastRecord) return;
    play.lastRecord = key;
    play.recordFailed = !recordDoneExercise(done);
    showNotice();
}

// Start's solids that are still as Start made them.
void hideUntouchedSolids() {
    if (play.startedSolids.empty()) return;
    for (const Primitive& p : scene) {
        if (!p.transformations.empty() || isHidden(p)) continue;
        for (const StartedSolid& s : play.startedSolids) {
            bool same = s.id == p.id && s.type == p.type;
            for (int i = 0; i < 4; i++) same = same && p.param(i) == s.params[i];
            if (same) hiddenSolids.push_back(p.id);
        }
    }
}

void showHiddenSolids() {
    if (hiddenSolids.empty()) return;
    hiddenSolids.clear();
    glutPostWindowRedisplay(mainWindow);
}

void showGhost(bool matched) {
    Ghost ghost;
    ghost.shown = play.started && play.shown < play.exercises.size();
    if (ghost.shown) {
        const Primitive& solid = play.exercises[play.shown].solid;
        ghost.type = solid.type;
        for (int i = 0; i < 4; i++) ghost.params[i] = solid.param(i);
        std::memcpy(ghost.matrix, play.targets[play.shown].data(), sizeof ghost.matrix);
        std::memcpy(ghost.colour, matched ? MATCHED_GHOST_COLOUR : TARGET_GHOST_COLOUR, sizeof ghost.colour);
    }
    const Ghost& old = targetGhost;
    if (ghost.shown == old.shown && ghost.type == old.type && std::equal(ghost.params, ghost.params + 4, old.params) &&
        std::equal(ghost.matrix, ghost.matrix + 16, old.matrix) &&
        std::equal(ghost.colour, ghost.colour + 3, old.colour))
        return;
    targetGhost = ghost;
    glutPostWindowRedisplay(mainWindow);
}

void showExercise(std::size_t k) {
    const bool animated = animationRunning();
    if (animated) finishAndStopAnimation();
    play.shown = k;
    play.started = false;
    const std::size_t count = play.exercises.size();
    const std::string position = "Exercise " + std::to_string(count ? k + 1 : 0) + " of " + std::to_string(count);
    exerciseCountText->set_text(position.c_str());
    const std::string task = wrapLines(k < count ? play.exercises[k].task : "", TASK_WIDTH, play.taskLines);
    exerciseTaskText->set_text(task.c_str());
    if (k < count)
        exerciseStartButton->enable();
    else
        exerciseStartButton->disable();
    if (k > 0 && k < count)
        exercisePreviousButton->enable();
    else
        exercisePreviousButton->disable();
    if (k + 1 < count)
        exerciseNextButton->enable();
    else
        exerciseNextButton->disable();
    play.matched = false;
    showHints();
    // An animation just completed changed the scene; the status follows
    // either way.
    if (animated)
        sceneChanged(SCENE_EDITED);
    else
        refreshExerciseStatus();
}

void startExercise() {
    if (play.shown >= play.exercises.size()) return;
    play.started = true;
    play.matched = false;
    const Primitive& solid = play.exercises[play.shown].solid;
    hideUntouchedSolids();
    const float params[4] = {solid.param1, solid.param2, solid.param3, solid.param4};
    showSolidInPanel(solid.type, params);
    // Create's refresh of Composed shows the target.
    createSolid(solid.type, solid.param1, solid.param2, solid.param3, solid.param4);
    if (const Primitive* made = scene.currentPrimitive())
        play.startedSolids.push_back({made->id, made->type, {params[0], params[1], params[2], params[3]}});
    showHints();
}

void askHint() {
    if (!play.started || play.shown >= play.exercises.size() || play.hints[play.shown] >= 2) return;
    play.hints[play.shown]++;
    showHints();
}

// The exercises of the file of the working folder, or the built-in set
// with the reason the file was refused in the rollout.
void readExerciseSet() {
    std::vector<Exercise> set;
    std::string refusal;
    if (!readExercisesFile(set, &refusal)) {
        unsigned long damagedLine = 0;
        readExercisesText(BUILT_IN_EXERCISES, set, damagedLine);
    }
    useExercises(std::move(set));
    play.refusal = refusal;
    showNotice();
}

}  // namespace

std::string wrapLines(const std::string& text, std::size_t width, std::size_t lines) {
    // Widths in characters of UTF-8, not in bytes.
    std::vector<std::string> out(1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        // A word longer than a line is cut where the line ends.
        while (!word.empty()) {
            std::string& line = out.back();
            const std::size_t used = utf8Characters(line);
            const std::size_t room = used == 0 ? width : width > used + 1 ? width - used - 1 : 0;
            if (utf8Characters(word) <= room) {
                line += (used ? " " : "") + word;
                word.clear();
            } else if (used > 0) {
                out.emplace_back();
            } else {
                const std::size_t cut = utf8Offset(word, width);
                line = word.substr(0, cut);
                word.erase(0, cut);
                out.emplace_back();
            }
        }
    }
    if (out.size() > 1 && out.back().empty()) out.pop_back();
    // As wide and as tall as asked, whatever the text.
    out.front().append(width > utf8Characters(out.front()) ? width - utf8Characters(out.front()) : 0, ' ');
    while (out.size() < lines) out.emplace_back();
    std::string joined;
    for (std::size_t i = 0; i < out.size(); ++i) joined += (i ? "\n" : "") + out[i];
    return joined;
}

std::size_t wrappedLineCount(const std::string& text, std::size_t width) {
    const std::string wrapped = wrapLines(text, width, 1);
    return 1 + static_cast<std::size_t>(std::count(wrapped.begin(), wrapped.end(), '\n'));
}

void buildExerciseRollout() {
    GLUI* gui = primitivesPanel;
    exerciseRollout = gui->add_rollout_to_panel(gui->get_main_panel(), "Exercise", false, GLUI_PANEL_EMBOSSED,
                                                ID_EXERCISE_ROLLOUT, exerciseCallback);
    // Why exercises.txt was refused, or the record not written.
    exerciseNoticeText = gui->add_statictext_to_panel(exerciseRollout, "");
    exerciseNoticeText->set_font(GLUT_BITMAP_8_BY_13);
    exerciseNoticeText->set_visible(false);
    exerciseCountText = gui->add_statictext_to_panel(exerciseRollout, "");
    // In the fixed-width font, so that every task has the same width.
    exerciseTaskText = gui->add_statictext_to_panel(exerciseRollout, "");
    exerciseTaskText->set_font(GLUT_BITMAP_8_BY_13);
    // Pairs of buttons side by side, as narrow as the task.
    GLUI_Panel* start = gui->add_panel_to_panel(exerciseRollout, "", GLUI_PANEL_NONE);
    exerciseStartButton = gui->add_button_to_panel(start, "Start", ID_EXERCISE_START, exerciseCallback);
    gui->add_column_to_panel(start, false);
    exerciseHintButton = gui->add_button_to_panel(start, "Hint", ID_EXERCISE_HINT, exerciseCallback);
    GLUI_Panel* moves = gui->add_panel_to_panel(exerciseRollout, "", GLUI_PANEL_NONE);
    exercisePreviousButton = gui->add_button_to_panel(moves, "Previous", ID_EXERCISE_PREVIOUS, exerciseCallback);
    gui->add_column_to_panel(moves, false);
    exerciseNextButton = gui->add_button_to_panel(moves, "Next", ID_EXERCISE_NEXT, exerciseCallback);
    for (GLUI_Button* b : {exerciseStartButton, exerciseHintButton, exercisePreviousButton, exerciseNextButton})
        b->set_w(70);
    GLUI_Panel* status = gui->add_panel_to_panel(exerciseRollout, "", GLUI_PANEL_NONE);
    exerciseReloadButton = gui->add_button_to_panel(status, "Reload", ID_EXERCISE_RELOAD, exerciseCallback);
    exerciseReloadButton->set_w(55);
    gui->add_column_to_panel(status, false);
    exerciseStatusText = gui->add_statictext_to_panel(status, "Not started");
    // A line of its own, as wide as "Solved with hints" needs, so that it
    // never moves.
    exerciseSolvedText = gui->add_statictext_to_panel(exerciseRollout, "");
    // Below everything, so that no button moves when a hint shows.
    exerciseHintText = gui->add_statictext_to_panel(exerciseRollout, "");
    exerciseHintText->set_font(GLUT_BITMAP_8_BY_13);

    readExerciseSet();
    followScene(SCENE_EDITED, [](unsigned) { refreshExerciseStatus(); });
}

void useExercises(std::vector<Exercise> set) {
    play.exercises = std::move(set);
    play.targets.assign(play.exercises.size(), {});
    for (std::size_t i = 0; i < play.exercises.size(); ++i)
        composedMatrix(play.exercises[i].solid, play.targets[i].data());
    play.solved.assign(play.exercises.size(), false);
    play.hints.assign(play.exercises.size(), 0);
    play.solvedHow.assign(play.exercises.size(), 0);
    play.startedSolids.clear();
    play.lastRecord.clear();
    play.refusal.clear();
    play.recordFailed = false;
    showHiddenSolids();
    showNotice();
    play.taskLines = 1;
    for (const Exercise& e : play.exercises)
        play.taskLines = std::max(play.taskLines, wrappedLineCount(e.task, TASK_WIDTH));
    showExercise(0);
}

const std::vector<Exercise>& exerciseSet() { return play.exercises; }

void refreshExerciseStatus() {
    const Primitive* p = scene.currentPrimitive();
    // The current solid is never out of the way: Delete may make one current.
    if (p && isHidden(*p)) {
        hiddenSolids.erase(std::find(hiddenSolids.begin(), hiddenSolids.end(), p->id));
        glutPostWindowRedisplay(mainWindow);
    }
    const std::size_t k = play.shown;
    // Against the Composed matrix that GL computed for the display: what the
    // learner reads there is what is matched.
    const bool matched = play.started && p && k < play.exercises.size() && isExerciseSolid(*p, play.exercises[k]) &&
                         nearExerciseTarget(play.exercises[k], play.targets[k].data(), composedOfCurrent());
    if (matched) {
        play.solved[k] = true;
        if (play.solvedHow[k] == 0) play.solvedHow[k] = play.hints[k] > 0 ? 2 : 1;
        if (!play.matched) recordMatch(*p);
    }
    play.matched = matched;
    exerciseStatusText->set_text(!play.started ? "Not started" : matched ? "Matched" : "Not matched");
    const int how = k < play.solvedHow.size() ? play.solvedHow[k] : 0;
    exerciseSolvedText->set_text(how == 2 ? "Solved with hints" : how == 1 ? "Solved" : "");
    showGhost(matched);
}

void exerciseCallback(int id) {
    switch (id) {
    case ID_EXERCISE_START: startExercise(); break;
    case ID_EXERCISE_PREVIOUS:
        if (play.shown > 0) showExercise(play.shown - 1);
        break;
    case ID_EXERCISE_NEXT:
        if (play.shown + 1 < play.exercises.size()) showExercise(play.shown + 1);
        break;
    case ID_EXERCISE_HINT: askHint(); break;
    case ID_EXERCISE_RELOAD: readExerciseSet(); break;
    case ID_EXERCISE_ROLLOUT:
        // Out of the way while the exercises are; back when they close.
        if (!exerciseRollout->is_open()) showHiddenSolids();
        break;
    default: break;
    }
}
