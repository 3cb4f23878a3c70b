// The menus the program gives freeglut, recorded as it builds and changes
// them. Whoever links quorlen_menus links with --wrap on freeglut's menu
// calls (the library's link options), so each call comes here first.
#include <GL/freeglut.h>

#include <utility>

#include "support/support.h"

namespace {

std::map<int, support::Menu>& all() {
    static std::map<int, support::Menu> menus;
    return menus;
}

// (window, button) -> menu
std::map<std::pair<int, int>, int>& attachments() {
    static std::map<std::pair<int, int>, int> attached;
    return attached;
}

}  // namespace

extern "C" {
// Under --wrap, calls of glutX go to __wrap_glutX, and __real_glutX is freeglut's own; a wrapper
// that did not forward would leave the real menu without the change.
int __real_glutCreateMenu(void (*callback)(int));
void __real_glutAddMenuEntry(const char* label, int value);
void __real_glutAddSubMenu(const char* label, int submenu);
void __real_glutAttachMenu(int button);
void __real_glutChangeToMenuEntry(int item, const char* label, int value);

int __wrap_glutCreateMenu(void (*callback)(int)) {
    const int id = __real_glutCreateMenu(callback);
    all()[id].callback = callback;
    return id;
}
void __wrap_glutAddMenuEntry(const char* label, int value) {
    __real_glutAddMenuEntry(label, value);
    // freeglut adds to the current menu, hence glutGetMenu(); appending in the same order keeps an
    // index one below freeglut's item number.
    all()[glutGetMenu()].items.push_back({label, false, value});
}
void __wrap_glutAddSubMenu(const char* label, int submenu) {
    __real_glutAddSubMenu(label, submenu);
    all()[glutGetMenu()].items.push_back({label, true, submenu});
}
void __wrap_glutChangeToMenuEntry(int item, const char* label, int value) {
    __real_glutChangeToMenuEntry(item, label, value);
    std::vector<support::MenuItem>& items = all()[glutGetMenu()].items;
    // Item 3 is items[2]. A number out of range leaves the record alone, and a changed submenu
    // becomes a plain entry.
    if (item >= 1 && item <= static_cast<int>(items.size())) items[item - 1] = {label, false, value};
}
void __wrap_glutAttachMenu(int button) {
    __real_glutAttachMenu(button);
    attachments()[{glutGetWindow(), button}] = glutGetMenu();
}
}

namespace support {

const std::map<int, Menu>& menus() { return all(); }

int attachedMenu(int window, int button) {
    auto it = attachments().find({window, button});
    return it == attachments().end() ? 0 : it->second;
}

std::string plainLabel(const std::string& label) {
    // Skips spaces and the bytes of non-ASCII UTF-8 characters. Without the cast, a signed char
    // would make those bytes negative and the comparison would never hold.
    size_t i = 0;
    while (i < label.size() && (label[i] == ' ' || static_cast<unsigned char>(label[i]) >= 0x80)) i++;
    return label.substr(i);
}

std::vector<MenuStep> findMenuEntry(int menu, const std::vector<std::string>& labels) {
    std::vector<MenuStep> steps;
    for (size_t level = 0; level < labels.size(); level++) {
        auto it = all().find(menu);
        if (it == all().end()) return {};
        const std::vector<MenuItem>& items = it->second.items;
        // An item matches only if its submenu flag differs from last, so a submenu and an entry
        // with the same label are told apart.
        const bool last = level + 1 == labels.size();
        size_t i = 0;
        while (i < items.size() && !(plainLabel(items[i].label) == labels[level] && items[i].submenu != last)) i++;
        if (i == items.size()) return {};
        steps.push_back({menu, static_cast<int>(i)});
        // For a submenu this is the menu id that the next level looks up; after the last label it
        // goes unused.
        menu = items[i].value;
    }
    return steps;
}

}  // namespace support
