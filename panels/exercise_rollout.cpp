// The rollout "Exercise" of the primitives panel: a solid to bring onto the
// ghost of a target, from the built-in set or a teacher's "exercises.txt".
#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cstring>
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

namespace {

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
};
ExercisePlay play;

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
    const Primitive& solid = play.exercises[play.shown].solid;
    // Create's refresh of Composed shows the target.
    createSolid(solid.type, solid.param1, solid.param2, solid.param3, solid.param4);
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
    exerciseRollout = gui->add_rollout_to_panel(gui->get_main_panel(), "Exercise", false);
    exerciseCountText = gui->add_statictext_to_panel(exerciseRollout, "");
    // In the fixed-width font, so that every task has the same width.
    exerciseTaskText = gui->add_statictext_to_panel(exerciseRollout, "");
    exerciseTaskText->set_font(GLUT_BITMAP_8_BY_13);
    // The mark beside Start, whose width is fixed, so that it never moves.
    GLUI_Panel* start = gui->add_panel_to_panel(exerciseRollout, "", GLUI_PANEL_NONE);
    exerciseStartButton = gui->add_button_to_panel(start, "Start", ID_EXERCISE_START, exerciseCallback);
    gui->add_column_to_panel(start, false);
    exerciseSolvedText = gui->add_statictext_to_panel(start, "");
    // Side by side, as narrow as the task.
    GLUI_Panel* moves = gui->add_panel_to_panel(exerciseRollout, "", GLUI_PANEL_NONE);
    exercisePreviousButton = gui->add_button_to_panel(moves, "Previous", ID_EXERCISE_PREVIOUS, exerciseCallback);
    gui->add_column_to_panel(moves, false);
    exerciseNextButton = gui->add_button_to_panel(moves, "Next", ID_EXERCISE_NEXT, exerciseCallback);
    exercisePreviousButton->set_w(70);
    exerciseNextButton->set_w(70);
    exerciseStatusText = gui->add_statictext_to_panel(exerciseRollout, "Not matched");

    std::vector<Exercise> set;
    if (!readExercisesFile(set)) {
        unsigned long damagedLine = 0;
        readExercisesText(BUILT_IN_EXERCISES, set, damagedLine);
    }
    useExercises(std::move(set));
    followScene(SCENE_EDITED, [](unsigned) { refreshExerciseStatus(); });
}

void useExercises(std::vector<Exercise> set) {
    play.exercises = std::move(set);
    play.targets.assign(play.exercises.size(), {});
    for (std::size_t i = 0; i < play.exercises.size(); ++i)
        composedMatrix(play.exercises[i].solid, play.targets[i].data());
    play.solved.assign(play.exercises.size(), false);
    play.taskLines = 1;
    for (const Exercise& e : play.exercises)
        play.taskLines = std::max(play.taskLines, wrappedLineCount(e.task, TASK_WIDTH));
    showExercise(0);
}

const std::vector<Exercise>& exerciseSet() { return play.exercises; }

void refreshExerciseStatus() {
    const Primitive* p = scene.currentPrimitive();
    // Against the Composed matrix that GL computed for the display: what the
    // learner reads there is what is matched.
    const bool matched =
        p && play.shown < play.exercises.size() && isExerciseSolid(*p, play.exercises[play.shown]) &&
        nearExerciseTarget(play.exercises[play.shown], play.targets[play.shown].data(), composedOfCurrent());
    if (matched) play.solved[play.shown] = true;
    exerciseStatusText->set_text(matched ? "Matched" : "Not matched");
    exerciseSolvedText->set_text(play.shown < play.solved.size() && play.solved[play.shown] ? "Solved" : "");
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
    default: break;
    }
}
