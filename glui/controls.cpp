// The retained control tree: construction, enabled state, names and values.
#include "glui/glui_internal.h"

using glui_detail::changed;

GLUI_Control::GLUI_Control(GLUI* glui, GLUI_Panel* parent, const std::string& name, int id, GLUI_CB callback)
    : glui(glui), parent(parent), name(name), id(id), callback(callback) {}

GLUI_Control::~GLUI_Control() = default;

void GLUI_Control::enable() {
    if (enabled) return;
    enabled = true;
    enabledAt = glui_detail::inputClock();
    changed(glui);
}

void GLUI_Control::disable() {
    if (!enabled) return;
    enabled = false;
    changed(glui);
}

void GLUI_Control::set_name(const char* newName) {
    std::string text = newName ? newName : "";
    if (text == name) return;
    name = text;
    changed(glui);
}

void GLUI_Control::set_w(int width) {
    w = width;
    // Even an unchanged width asks for a new layout: callers use it to
    // refit after changing texts.
    changed(glui);
}

void GLUI_Control::set_alignment(int a) {
    alignment = a;
    changed(glui);
}

GLUI_Panel::GLUI_Panel(GLUI* glui, GLUI_Panel* parent, const std::string& name, int type)
    : GLUI_Control(glui, parent, name, -1, GLUI_CB()), type(type) {}

void GLUI_Panel::enable() {
    GLUI_Control::enable();
    for (GLUI_Control* c : items) c->enable();
}

void GLUI_Panel::disable() {
    GLUI_Control::disable();
    for (GLUI_Control* c : items) c->disable();
}

GLUI_Rollout::GLUI_Rollout(GLUI* glui, GLUI_Panel* parent, const std::string& name, bool open, int type)
    : GLUI_Panel(glui, parent, name, type), open(open) {}

GLUI_RadioGroup::GLUI_RadioGroup(GLUI* glui, GLUI_Panel* parent, int* liveVar, int id, GLUI_CB callback)
    : GLUI_Panel(glui, parent, "", GLUI_PANEL_NONE), liveVar(liveVar) {
    this->id = id;
    this->callback = callback;
    if (liveVar) value = *liveVar;
}

void GLUI_RadioGroup::set_int_val(int v) {
    value = v;
    if (liveVar) *liveVar = v;
    changed(glui);
}

GLUI_RadioButton::GLUI_RadioButton(GLUI* glui, GLUI_RadioGroup* group, const std::string& name, int index)
    : GLUI_Control(glui, group, name, -1, GLUI_CB()), index(index) {}

GLUI_EditText::GLUI_EditText(GLUI* glui, GLUI_Panel* parent, const std::string& name, float* liveVar, int id,
                             GLUI_CB callback)
    : GLUI_Control(glui, parent, name, id, callback), liveVar(liveVar) {
    if (liveVar) value = *liveVar;
    text = glui_detail::formatFloat(value);
}

void GLUI_EditText::set_float_val(float v) {
    value = v;
    text = glui_detail::formatFloat(v);
    if (liveVar) *liveVar = v;
    changed(glui);
}

GLUI_Button::GLUI_Button(GLUI* glui, GLUI_Panel* parent, const std::string& name, int id, GLUI_CB callback)
    : GLUI_Control(glui, parent, name, id, callback) {}

GLUI_StaticText::GLUI_StaticText(GLUI* glui, GLUI_Panel* parent, const std::string& text)
    : GLUI_Control(glui, parent, text, -1, GLUI_CB()) {}

void GLUI_StaticText::set_text(const char* text) { set_name(text); }

GLUI_Column::GLUI_Column(GLUI* glui, GLUI_Panel* parent, bool bar)
    : GLUI_Control(glui, parent, "", -1, GLUI_CB()), bar(bar) {}

GLUI_Separator::GLUI_Separator(GLUI* glui, GLUI_Panel* parent) : GLUI_Control(glui, parent, "", -1, GLUI_CB()) {}

namespace {

// Hangs a new control into its panel; it takes the panel's enabled state.
template <typename T>
T* adopt(std::vector<GLUI_Control*>& owned, GLUI_Panel* panel, T* control) {
    owned.push_back(control);
    GLUI_Access::addItem(panel, control);
    if (!panel->is_enabled()) control->disable();
    changed(control->get_glui());
    return control;
}

}  // namespace

GLUI_Panel* GLUI::add_panel(const char* name, int type) { return add_panel_to_panel(mainPanel, name, type); }

GLUI_Panel* GLUI::add_panel_to_panel(GLUI_Panel* panel, const char* name, int type) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_Panel(this, panel, name ? name : "", type));
}

GLUI_Rollout* GLUI::add_rollout_to_panel(GLUI_Panel* panel, const char* name, int open, int type) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_Rollout(this, panel, name ? name : "", open != 0, type));
}

GLUI_Column* GLUI::add_column_to_panel(GLUI_Panel* panel, int draw_bar) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_Column(this, panel, draw_bar != 0));
}

GLUI_Separator* GLUI::add_separator_to_panel(GLUI_Panel* panel) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_Separator(this, panel));
}

GLUI_RadioGroup* GLUI::add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var, int user_id, GLUI_CB callback) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_RadioGroup(this, panel, live_var, user_id, callback));
}

GLUI_RadioButton* GLUI::add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name) {
    if (!group) return nullptr;
    int index = static_cast<int>(group->children().size());
    return adopt(owned, group, new GLUI_RadioButton(this, group, name ? name : "", index));
}

GLUI_EditText* GLUI::add_edittext_to_panel(GLUI_Panel* panel, const char* name, int /*data_type*/, float* live_var,
                                           int id, GLUI_CB callback) {
    // Only float fields exist here; the data type is accepted for the
    // interface's sake.
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_EditText(this, panel, name ? name : "", live_var, id, callback));
}

GLUI_Button* GLUI::add_button_to_panel(GLUI_Panel* panel, const char* name, int id, GLUI_CB callback) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_Button(this, panel, name ? name : "", id, callback));
}

GLUI_StaticText* GLUI::add_statictext_to_panel(GLUI_Panel* panel, const char* name) {
    if (!panel) panel = mainPanel;
    return adopt(owned, panel, new GLUI_StaticText(this, panel, name ? name : ""));
}

void GLUI::set_main_gfx_window(int window_id) { mainGfxWindow = window_id; }

void GLUI::enable() { mainPanel->enable(); }

void GLUI::disable() { mainPanel->disable(); }
