// Steps, Exercise and Guides with a solid of a million transformations, in
// the same run: Steps opened on it, and a panel frame with its list in the
// middle of the rows, against the same on a solid of 40 steps;
// against the refresh of the Composed display at that size (the matrix
// computed by GL and shown, and the panel frame that shows it), a click on
// a row near the end of the open Steps list, Earlier, Remove and an edit of
// a step's value there (each with the panel frame after it); the refresh at a Do's end
// while the solid is an exercise's, against the same while it is not; and a
// frame of the view with the guides and a Do's trail against one without;
// a change with the guides on, and so the reading under Composed (of the
// matrix that Composed shows), against one with them off, and the panel's
// frame with that reading against the frame with the 40 steps' one.
// Runs alternate; min and median of each.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "glui/testing.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace {

constexpr int HUGE_SOLID = 1000000;
constexpr int FULL_BOX = 40;
constexpr int RUNS = 7;

void panelFrame() { glui_testing::redraw(transformationsPanel); }

double composedRefresh() {
    return support::timedMs([] {
        refreshComposedMatrix();
        panelFrame();
    });
}

// A click on the row of step k, as the list hands it to its callback.
void clickRow(std::size_t k) {
    stepsList->set_current_item(static_cast<int>(k) - 1);
    stepsCallback(ID_STEPS);
}

std::size_t steps() { return scene.currentPrimitive()->stepCount(); }

// An exercise whose solid is the huge one's, or another solid's.
std::vector<Exercise> exerciseOn(int type) {
    Exercise e{"Bring it home.", Primitive(0, type, 1, 10, 10, 0)};
    e.solid.addTransformation(TRANSLATE, 1, 2, 3, 0);
    return {e};
}

}  // namespace

int main() {
    if (!support::startProgram("bench_steps")) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const int small = scene.createPrimitive(SPHERE, 1, 10, 10, 0)->id;
    for (int i = 0; i < FULL_BOX; i++) scene.addTransformation(TRANSLATE, 1, 2, 3, 0);
    const int huge = scene.createPrimitive(SPHERE, 1, 10, 10, 0)->id;
    support::addMixedSteps(HUGE_SOLID);
    enableTransformationsPanel();
    sceneChanged(SCENE_EDITED);
    glui_testing::settle();
    // Steps opened, with a click and the frames until the panel rests, on
    // the huge solid and on one whose 40 rows fill the list as well.
    support::Figures opened, openedSmall;
    for (int run = 0; run < RUNS; run++) {
        for (int id : {small, huge}) {
            scene.selectById(id);
            sceneChanged(SCENE_EDITED);
            (id == huge ? opened : openedSmall).runs.push_back(support::timedMs([] {
                glui_testing::click(stepsRollout);
                glui_testing::settle();
            }));
            if (id == small) {
                glui_testing::click(stepsRollout);
                glui_testing::settle();
            }
        }
        if (run + 1 < RUNS) {
            glui_testing::click(stepsRollout);
            glui_testing::settle();
        }
    }
    if (!stepsRollout->is_open() || static_cast<std::size_t>(stepsList->get_item_count()) != steps()) {
        std::fprintf(stderr, "Steps did not open with every row\n");
        return 1;
    }

    // A panel frame with the list scrolled to the middle of the huge
    // solid's rows, against one on the solid of 40 steps.
    support::Figures middleFrames, smallFrames;
    for (int run = 0; run < RUNS; run++) {
        for (int id : {small, huge}) {
            scene.selectById(id);
            sceneChanged(SCENE_EDITED);
            stepsList->show_item(static_cast<int>(steps() / 2));
            panelFrame();
            (id == huge ? middleFrames : smallFrames).runs.push_back(support::timedMs(panelFrame));
        }
    }

    support::Figures clicks, clickBase, earlier, earlierBase, removes, removeBase;
    for (int run = 0; run < RUNS; run++) {
        clickBase.runs.push_back(composedRefresh());
        // Remove has taken the selection back: each click selects.
        clicks.runs.push_back(support::timedMs([run] {
            clickRow(steps() - 1 - run % 2);
            panelFrame();
        }));
        earlierBase.runs.push_back(composedRefresh());
        earlier.runs.push_back(support::timedMs([] {
            stepsCallback(ID_EARLIER);
            panelFrame();
        }));
        // Back where it was, untimed.
        stepsCallback(ID_LATER);
        removeBase.runs.push_back(composedRefresh());
        removes.runs.push_back(support::timedMs([] {
            stepsCallback(ID_REMOVE);
            panelFrame();
        }));
    }
    // An edit of the value of a step near the end, as the step field's
    // commit makes it: the value into the field, then the field's callback.
    support::Figures edits, editBase;
    const std::size_t edited = steps() - 1;
    clickRow(edited);
    float x = 0;
    for (int run = 0; run < RUNS; run++) {
        x = scene.currentPrimitive()->step(edited)->x + 0.25f;
        editBase.runs.push_back(composedRefresh());
        edits.runs.push_back(support::timedMs([x] {
            stepFields[0]->set_float_val(x);
            stepFieldCallback(ID_STEP_X);
            panelFrame();
        }));
    }
    if (steps() != static_cast<std::size_t>(HUGE_SOLID - RUNS) ||
        static_cast<std::size_t>(stepsList->get_item_count()) != steps()) {
        std::fprintf(stderr, "the steps or their rows are not as the runs left them\n");
        return 1;
    }
    if (scene.currentPrimitive()->step(edited)->x != x) {
        std::fprintf(stderr, "the edit did not take\n");
        return 1;
    }

    // The exercise's status at a Do's end, Steps closed so that its rows
    // weigh on neither side.
    glui_testing::click(stepsRollout);
    glui_testing::settle();
    support::Figures matched, unmatched;
    for (int run = 0; run < RUNS; run++) {
        for (int type : {SPHERE, CUBE}) {
            useExercises(exerciseOn(type));
            exerciseCallback(ID_EXERCISE_START);
            // Start made the exercise's solid; the huge one is current again.
            scene.deleteCurrent();
            scene.selectById(huge);
            (type == SPHERE ? matched : unmatched).runs.push_back(support::timedMs([] {
                sceneChanged(SCENE_EDITED);
                panelFrame();
            }));
        }
    }

    // The reading under Composed, Matrices open: a change with the guides on
    // against off, and the panel's frame with the huge solid's reading
    // against the frame with the small one's.
    glui_testing::click(matricesRollout);
    glui_testing::settle();
    support::Figures read, unread, readFrame, readFrameSmall;
    for (int run = 0; run < RUNS; run++) {
        scene.selectById(huge);
        for (int guides : {1, 0}) {
            glutSetWindow(mainWindow);
            menuCallback(guides ? MENU_GUIDES_ON : MENU_GUIDES_OFF);
            glui_testing::settle();
            (guides ? read : unread).runs.push_back(support::timedMs([] { sceneChanged(SCENE_EDITED); }));
        }
        glutSetWindow(mainWindow);
        menuCallback(MENU_GUIDES_ON);
        for (int id : {small, huge}) {
            scene.selectById(id);
            sceneChanged(SCENE_EDITED);
            panelFrame();
            (id == huge ? readFrame : readFrameSmall).runs.push_back(support::timedMs(panelFrame));
        }
        glutSetWindow(mainWindow);
        menuCallback(MENU_GUIDES_OFF);
    }
    scene.selectById(huge);
    sceneChanged(SCENE_EDITED);

    // The view's frame with the guides on against off, with the trail of a
    // Do half done (25 of its 50 steps).
    support::Figures guided, plain;
    showGuides = 1;
    glui_testing::click(glui_testing::find(transformationsPanel, "Rotate"));
    glui_testing::settle();
    glui_testing::click(doButton);
    glui_testing::settle();
    if (!support::stepUntil([] { return animStep >= 25 || !animationRunning(); }, 120000) || !animationRunning()) {
        std::fprintf(stderr, "the Do did not reach its middle (%d, %d)\n", animMode, animStep);
        return 1;
    }
    glutSetWindow(mainWindow);
    for (int run = 0; run < RUNS; run++) {
        for (int guides : {1, 0}) {
            showGuides = guides;
            (guides ? guided : plain).runs.push_back(support::timedMs(drawView));
        }
    }

    support::printFigures("Steps opened at 1,000,000 steps against 40", opened, openedSmall, "-");
    support::printFigures("panel frame with Steps open in the middle of 1,000,000 steps against 40", middleFrames,
                          smallFrames, "-");
    support::printFigures("Steps row click at 1,000,000 steps against a Composed refresh", clicks, clickBase, "<= 1.5");
    support::printFigures("Steps Earlier at 1,000,000 steps against a Composed refresh", earlier, earlierBase,
                          "<= 1.5");
    support::printFigures("Steps Remove at 1,000,000 steps against a Composed refresh", removes, removeBase, "<= 1.5");
    support::printFigures("Steps edit of a step's value at 1,000,000 steps against a Composed refresh", edits, editBase,
                          "<= 1.5");
    support::printFigures("refresh at 1,000,000 steps with an exercise on the solid against one on another", matched,
                          unmatched, "<= 1.1");
    support::printFigures("frame at 1,000,000 steps with the guides against without", guided, plain, "-");
    support::printFigures("change at 1,000,000 steps with Composed's reading against without", read, unread, "<= 1.1");
    support::printFigures("panel frame with the reading at 1,000,000 steps against 40", readFrame, readFrameSmall,
                          "<= 1.1");
    return 0;
}
