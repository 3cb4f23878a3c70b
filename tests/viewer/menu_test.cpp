// The display options menu chosen by its labels, as a user does: an entry
// is found by its labels in the menus that the program gave freeglut
// (recorded by quorlen_menus as it builds them), activated as freeglut does,
// and the state it sets is read back.
#include <unistd.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

// What the menu's entries set.
struct MenuState {
    int axis, floor, localAxes, guides;
    GLint shade, polygon[2];
    GLfloat clear[4];
    bool picture;  // data.png is there

    static MenuState read() {
        MenuState s{showAxis, showFloor, showLocalAxes, showGuides, 0, {0, 0}, {}, access("data.png", F_OK) == 0};
        glutSetWindow(mainWindow);
        glGetIntegerv(GL_SHADE_MODEL, &s.shade);
        glGetIntegerv(GL_POLYGON_MODE, s.polygon);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clear);
        return s;
    }
    void polygonMode(GLint mode) { polygon[0] = polygon[1] = mode; }
    void clearColour(float r, float g, float b) { clear[0] = r, clear[1] = g, clear[2] = b, clear[3] = 0; }
};

std::ostream& operator<<(std::ostream& os, const MenuState& s) {
    return os << "axis " << s.axis << " floor " << s.floor << " local axes " << s.localAxes << " guides " << s.guides
              << " shade " << s.shade << " polygon " << s.polygon[0] << "/" << s.polygon[1] << " clear " << s.clear[0]
              << "," << s.clear[1] << "," << s.clear[2] << "," << s.clear[3] << (s.picture ? " picture" : "");
}

bool operator==(const MenuState& a, const MenuState& b) {
    return a.axis == b.axis && a.floor == b.floor && a.localAxes == b.localAxes && a.guides == b.guides &&
           a.picture == b.picture && a.shade == b.shade && a.polygon[0] == b.polygon[0] &&
           a.polygon[1] == b.polygon[1] && a.clear[0] == b.clear[0] && a.clear[1] == b.clear[1] &&
           a.clear[2] == b.clear[2] && a.clear[3] == b.clear[3];
}

// One row per entry: its labels from the right-button menu down, and what
// choosing it must change; all else must stay.
struct Row {
    std::vector<std::string> path;
    void (*expect)(MenuState& s);
};

const Row ROWS[] = {
    {{"Show axis", "Yes"}, [](MenuState& s) { s.axis = 1; }},
    {{"Show axis", "No"}, [](MenuState& s) { s.axis = 0; }},
    {{"Local axes", "Yes"}, [](MenuState& s) { s.localAxes = 1; }},
    {{"Local axes", "No"}, [](MenuState& s) { s.localAxes = 0; }},
    {{"Guides", "Yes"}, [](MenuState& s) { s.guides = 1; }},
    {{"Guides", "No"}, [](MenuState& s) { s.guides = 0; }},
    {{"Show floor XZ", "Yes"}, [](MenuState& s) { s.floor = 1; }},
    {{"Show floor XZ", "No"}, [](MenuState& s) { s.floor = 0; }},
    {{"Shade Model", "Smooth"}, [](MenuState& s) { s.shade = GL_SMOOTH; }},
    {{"Shade Model", "Flat"}, [](MenuState& s) { s.shade = GL_FLAT; }},
    {{"Polygon Mode", "Fill"}, [](MenuState& s) { s.polygonMode(GL_FILL); }},
    {{"Polygon Mode", "Line"}, [](MenuState& s) { s.polygonMode(GL_LINE); }},
    {{"Background Color", "Blue"}, [](MenuState& s) { s.clearColour(0.4f, 0.4f, 0.5f); }},
    {{"Background Color", "Black"}, [](MenuState& s) { s.clearColour(0, 0, 0); }},
    {{"Background Color", "White"}, [](MenuState& s) { s.clearColour(1, 1, 1); }},
    {{"Save picture"}, [](MenuState& s) { s.picture = true; }},
};

std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& label : path) out += (out.empty() ? "" : " / ") + label;
    return out;
}

// Every path of labels that leads to an entry, from the menu `id` down.
void entriesOf(int id, std::vector<std::string> prefix, std::vector<std::vector<std::string>>& out) {
    for (const support::MenuItem& item : support::menus().at(id).items) {
        std::vector<std::string> path = prefix;
        path.push_back(support::plainLabel(item.label));
        if (item.submenu)
            entriesOf(item.value, path, out);
        else
            out.push_back(path);
    }
}

// In an empty working folder of its own, where Save picture writes.
class MenuByLabel : public InWindowInFolder {
protected:
    static int rightButtonMenu() { return support::attachedMenu(mainWindow, GLUT_RIGHT_BUTTON); }

    // Finds the entry by its labels and activates it as freeglut does: with
    // the window it was opened over and its own menu current, its menu's
    // callback gets the entry's value.
    static ::testing::AssertionResult choose(const std::vector<std::string>& path) {
        const std::vector<support::MenuStep> way = support::findMenuEntry(rightButtonMenu(), path);
        if (way.empty()) return ::testing::AssertionFailure() << "no entry " << joined(path);
        const support::Menu& menu = support::menus().at(way.back().menu);
        glutSetWindow(mainWindow);
        glutSetMenu(way.back().menu);
        menu.callback(menu.items[way.back().index].value);
        return ::testing::AssertionSuccess();
    }
};

// The record is freeglut's menu: as many items in each menu as freeglut
// counts, and each entry of it is a row of the table, and each row an entry.
TEST_F(MenuByLabel, TheTableHoldsEveryEntry) {
    const int top = rightButtonMenu();
    ASSERT_GT(top, 0) << "no menu on the right button";
    for (auto& [id, menu] : support::menus()) {
        glutSetMenu(id);
        EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), static_cast<int>(menu.items.size())) << "menu " << id;
    }
    std::vector<std::vector<std::string>> entries;
    entriesOf(top, {}, entries);
    std::vector<std::vector<std::string>> rows;
    for (const Row& row : ROWS) rows.push_back(row.path);
    EXPECT_EQ(entries, rows);
}

TEST_F(MenuByLabel, EachEntrySetsItsState) {
    // Forward and back, so that each entry follows one of its own submenu
    // that set something else, and its effect shows.
    for (bool backwards : {false, true}) {
        for (size_t i = 0; i < std::size(ROWS); i++) {
            const Row& row = ROWS[backwards ? std::size(ROWS) - 1 - i : i];
            MenuState expected = MenuState::read();
            row.expect(expected);
            ASSERT_TRUE(choose(row.path));
            EXPECT_EQ(MenuState::read(), expected) << joined(row.path);
        }
    }
}

// The entries of the submenu of that title, as shown.
std::vector<support::MenuItem> shownEntries(int top, const std::string& title) {
    for (const support::MenuItem& item : support::menus().at(top).items)
        if (item.submenu && item.label == title) return support::menus().at(item.value).items;
    return {};
}

// "»" in front of the entry in force, and nowhere else; the other entries
// are moved as far right by spaces; the labels stay.
::testing::AssertionResult marked(int top, const std::string& title, const std::string& chosen) {
    const std::vector<support::MenuItem> entries = shownEntries(top, title);
    if (entries.empty()) return ::testing::AssertionFailure() << "no submenu " << title;
    for (const support::MenuItem& e : entries) {
        const std::string plain = support::plainLabel(e.label);
        const std::string front = e.label.substr(0, e.label.size() - plain.size());
        const bool ok =
            plain == chosen ? front == "\xbb " : !front.empty() && front.find_first_not_of(' ') == front.npos;
        if (!ok) return ::testing::AssertionFailure() << title << ": '" << e.label << "'";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(MenuByLabel, TheChoiceInForceIsMarked) {
    const int top = rightButtonMenu();
    // As the program starts.
    const std::pair<const char*, const char*> startUp[] = {
        {"Show axis", "Yes"},          {"Local axes", "No"},    {"Guides", "No"},
        {"Show floor XZ", "Yes"},      {"Shade Model", "Flat"}, {"Polygon Mode", "Fill"},
        {"Background Color", "Black"},
    };
    for (auto [title, chosen] : startUp) EXPECT_TRUE(marked(top, title, chosen));
    for (bool backwards : {false, true}) {
        for (size_t i = 0; i < std::size(ROWS); i++) {
            const Row& row = ROWS[backwards ? std::size(ROWS) - 1 - i : i];
            ASSERT_TRUE(choose(row.path));
            if (row.path.size() == 2) {
                EXPECT_TRUE(marked(top, row.path[0], row.path[1])) << joined(row.path);
            }
        }
    }
    // A background that no entry gives marks none.
    glutSetWindow(mainWindow);
    glClearColor(0.2f, 0, 0, 0);
    showMenuChoices();
    EXPECT_TRUE(marked(top, "Background Color", ""));
}

TEST_F(MenuByLabel, UnknownValuesChangeNothing) {
    ASSERT_TRUE(choose({"Background Color", "White"}));
    const MenuState before = MenuState::read();
    for (int value : {99, -1}) {
        glutSetWindow(mainWindow);
        menuCallback(value);
        EXPECT_EQ(MenuState::read(), before) << value;
    }
}

}  // namespace
