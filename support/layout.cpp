// What the real-input tests cannot see from outside the program: where its
// controls and scene points lie, from the same start-up.
//   quorlen_layout ARG...  prints one line per ARG and exits: for a control
//       label "LABEL x y w h" (the centre of its rectangle and its size), for
//       "@X,Y,Z" "@X,Y,Z x y" (the window pixel of that world point at
//       start-up), in pixels from the main window's top-left corner; for "*"
//       one line "* x y w h" for every control drawn in either panel; for
//       "#left" or "#right" "#left x y w h", that panel's vertical scroll bar;
//       for "item:K" "item:K x y w h", the visible part of the K-th item (from
//       1) of the first list drawn that has that many. "OUTER/LABEL" is the
//       control of that label inside the panel or rollout labelled OUTER,
//       for a label that another control has too ("Steps/Angle").
//       An ARG it cannot place prints "ARG ?", and the exit status is then 1.
//       Before the ARGs, "--guides" turns the guides on as the menu does,
//       "--click LABEL" clicks that control (or item:K) first (any number of
//       times) and waits for any animation it starts to end, and
//       "--end" then scrolls both panels to their ends with the wheel: the
//       places are those after what a user did so.
//   quorlen_layout --solids  prints the solids' names, one a line, in the
//       order of the panel's radio buttons, and opens no window.
//   quorlen_layout --menu LABEL...  prints where the entry of those labels
//       lies in the right-button menu, "INDEX COUNT" for each label (the
//       item's index in its menu, counted from 0, and that menu's number of
//       items), on one line; exit status 1 when there is no such entry.
#include <GL/freeglut.h>

#include <cstdio>
#include <string>

#include "glui/glui.h"
#include "glui/testing.h"
#include "panels/panels.h"
#include "solids/solids.h"
#include "support/support.h"
#include "viewer/viewer.h"

namespace {

bool inside(const GLUI_Control* c, const GLUI_Control* outer) {
    for (const GLUI_Control* p = c ? c->get_parent() : nullptr; p; p = p->get_parent())
        if (p == outer) return true;
    return false;
}

GLUI_Control* findControl(const std::string& label) {
    const std::size_t slash = label.find('/');
    const GLUI_Control* outer = slash == std::string::npos ? nullptr : findControl(label.substr(0, slash));
    if (slash != std::string::npos && !outer) return nullptr;
    const std::string own = outer ? label.substr(slash + 1) : label;
    for (GLUI* window : GLUI_Master.windows())
        for (int n = 0; GLUI_Control* c = glui_testing::find(window, own, n); n++)
            if (!outer || inside(c, outer)) return c;
    return nullptr;
}

bool printPoint(const std::string& arg) {
    double x, y, z;
    if (std::sscanf(arg.c_str() + 1, "%lf,%lf,%lf", &x, &y, &z) != 3) return false;
    int wx, wy;
    support::pointerAt(x, y, z, wx, wy);
    std::printf("%s %d %d\n", arg.c_str(), wx, wy);
    return true;
}

void printRect(const std::string& label, const GLUI_Control* c) {
    const glui_testing::Rect r = glui_testing::rect(c);
    std::printf("%s %d %d %d %d\n", label.c_str(), r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
}

bool printScrollBar(const std::string& arg) {
    GLUI* window = arg == "#left" ? transformationsPanel : arg == "#right" ? primitivesPanel : nullptr;
    const glui_testing::Rect r = glui_testing::scroll(window).bar;
    if (r.h <= 0) return false;
    std::printf("%s %d %d %d %d\n", arg.c_str(), r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
    return true;
}

// The first list drawn under c that has at least k items.
GLUI_List* listWith(GLUI_Control* c, int k) {
    if (!glui_testing::visible(c)) return nullptr;
    if (auto* list = glui_testing::as<GLUI_List>(c)) return list->get_item_count() >= k ? list : nullptr;
    if (auto* panel = glui_testing::as<GLUI_Panel>(c))
        for (GLUI_Control* child : panel->children())
            if (GLUI_List* found = listWith(child, k)) return found;
    return nullptr;
}

// The list of arg "item:K" and K - 1, or null.
GLUI_List* listOfItem(const std::string& arg, int& index) {
    int k = 0;
    if (std::sscanf(arg.c_str(), "item:%d", &k) != 1 || k < 1) return nullptr;
    index = k - 1;
    for (GLUI* window : GLUI_Master.windows())
        if (GLUI_List* list = listWith(window->get_main_panel(), k)) return list;
    return nullptr;
}

bool printItem(const std::string& arg) {
    int index = 0;
    const GLUI_List* list = listOfItem(arg, index);
    if (!list) return false;
    const glui_testing::Rect r = glui_testing::itemRect(list, index);
    if (r.w == 0) return false;
    std::printf("%s %d %d %d %d\n", arg.c_str(), r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
    return true;
}

bool clickControl(const std::string& label) {
    int index = 0;
    if (label.compare(0, 5, "item:") == 0) {
        GLUI_List* list = listOfItem(label, index);
        return list && glui_testing::clickItem(list, index);
    }
    GLUI_Control* c = findControl(label);
    return c && glui_testing::click(c);
}

bool printControl(const std::string& label) {
    const GLUI_Control* c = findControl(label);
    if (!c || !glui_testing::visible(c)) return false;
    printRect(label, c);
    return true;
}

void printEvery(const GLUI_Control* c) {
    if (!glui_testing::visible(c)) return;
    printRect("*", c);
    if (auto* panel = glui_testing::as<GLUI_Panel>(c))
        for (const GLUI_Control* child : panel->children()) printEvery(child);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorlen_layout LABEL|@X,Y,Z|*... | --solids | --menu LABEL...\n");
        return 2;
    }
    if (std::string(argv[1]) == "--solids") {
        for (const Solid& solid : SOLIDS) std::printf("%s\n", solid.name);
        return 0;
    }
    if (!support::startProgram("quorlen_layout")) {
        std::fprintf(stderr, "quorlen_layout: the window was not laid out\n");
        return 1;
    }
    if (std::string(argv[1]) == "--menu") {
        const std::vector<std::string> labels(argv + 2, argv + argc);
        const auto way = support::findMenuEntry(support::attachedMenu(mainWindow, GLUT_RIGHT_BUTTON), labels);
        for (const support::MenuStep& step : way)
            std::printf("%d %zu ", step.index, support::menus().at(step.menu).items.size());
        std::printf("\n");
        return way.empty() ? 1 : 0;
    }
    int first = 1;
    if (first < argc && std::string(argv[first]) == "--guides") {
        glutSetWindow(mainWindow);
        menuCallback(MENU_GUIDES_ON);
        glui_testing::settle();
        first++;
    }
    for (; first + 1 < argc && std::string(argv[first]) == "--click"; first += 2) {
        if (!clickControl(argv[first + 1]) || !glui_testing::settle() ||
            !support::stepUntil([] { return !animationRunning(); }) || !glui_testing::settle()) {
            std::fprintf(stderr, "quorlen_layout: cannot click %s\n", argv[first + 1]);
            return 1;
        }
    }
    if (first < argc && std::string(argv[first]) == "--end") {
        for (GLUI* window : GLUI_Master.windows()) glui_testing::wheel(window->get_main_panel(), 1000);
        glui_testing::settle();
        first++;
    }
    bool placed = true;
    for (int i = first; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "*") {
            for (GLUI* window : GLUI_Master.windows())
                for (const GLUI_Control* c : window->get_main_panel()->children()) printEvery(c);
            continue;
        }
        const bool done = arg[0] == '@'                     ? printPoint(arg)
                          : arg[0] == '#'                   ? printScrollBar(arg)
                          : arg.compare(0, 5, "item:") == 0 ? printItem(arg)
                                                            : printControl(arg);
        if (done) continue;
        std::printf("%s ?\n", arg.c_str());
        placed = false;
    }
    return placed ? 0 : 1;
}
