// How the Steps read, while the guides are on: one line says it, and a
// button reads them the other way, the last step first, as the Code lists
// them. The steps keep their numbers; only the rows' order changes.
#include "panels/internal.h"
#include "viewer/viewer.h"

GLUI_StaticText* stepsOrderText = nullptr;
GLUI_Button* stepsOrderButton = nullptr;
int stepsLastFirst = 0;

namespace {

const char* const FIRST_FIRST = "step 1 acts first,\nin the world's axes";
const char* const LAST_FIRST = "the last step acts first,\nin the solid's own axes";

void showOrder() {
    const bool shown = showGuides != 0;
    stepsOrderText->set_text(stepsLastFirst ? LAST_FIRST : FIRST_FIRST);
    stepsOrderText->set_visible(shown);
    stepsOrderButton->set_visible(shown);
    // Without the guides the rows read as they always have.
    stepsList->set_reversed(shown && stepsLastFirst);
}

void stepsOrderCallback(int) {
    stepsLastFirst = !stepsLastFirst;
    showOrder();
}

}  // namespace

void buildStepsOrder(GLUI_Panel* rollout) {
    stepsOrderText = transformationsPanel->add_statictext_to_panel(rollout, FIRST_FIRST);
    stepsOrderButton =
        transformationsPanel->add_button_to_panel(rollout, "Other way", ID_READING_ORDER, stepsOrderCallback);
    stepsOrderText->set_visible(false);
    stepsOrderButton->set_visible(false);
}

void showStepsOrderForGuides() { showOrder(); }
