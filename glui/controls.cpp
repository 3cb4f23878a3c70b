// The retained control tree: construction, enabled state, names and values.
#include <algorithm>
#include <cstring>
#include <utility>

#include "glui/glui_internal.h"
#include "text/text.h"

using glui_detail::changed;
using glui_detail::ControlState;
using glui_detail::stateOf;
using PanelState = glui_detail::PanelState;
using RadioGroupState = glui_detail::RadioGroupState;
using RolloutState = glui_detail::RolloutState;
using EditTextState = glui_detail::EditTextState;
using TextState = glui_detail::TextState;
using TextBoxState = glui_detail::TextBoxState;
using ListState = glui_detail::ListState;

// Builds the tree of controls that a window shows, and reads and changes it. The add_ calls fill a
// state struct with newState, wrap it in a control object and hang that into a panel with adopt;
// the methods of the control then work on the struct, mostly through stateOf. Nothing is drawn
// here: a setter that alters the look ends in changed(), which asks the frame loop for a new
// frame, and many return early when the value stays the same, to spare that frame. No setter runs
// the control's callback, which is kept for what the user does.
GLUI_Control::GLUI_Control(ControlState* state) : state(state) {}

// The control owns its state struct, so a struct must never be shared between two controls.
GLUI_Control::~GLUI_Control() { delete state; }

void GLUI_Control::enable() {
    if (state->enabled) return;
    state->enabled = true;
    // Notes how many input events had been delivered by now. Events are numbered from 1 as they
    // are queued, so one with a number up to this was already waiting while the control was still
    // disabled.
    state->enabledAt = glui_detail::inputClock();
    changed(state->glui);
}

void GLUI_Control::disable() {
    if (!state->enabled) return;
    state->enabled = false;
    changed(state->glui);
}

void GLUI_Control::set_name(const char* newName) {
    // Null counts as the empty name, since a std::string cannot be built from a null pointer.
    std::string text = newName ? newName : "";
    if (text == state->name) return;
    state->name = text;
    changed(state->glui);
}

void GLUI_Control::set_w(int width) {
    state->w = width;
    // Even an unchanged width asks for a new layout: callers use it to
    // refit after changing texts.
    changed(state->glui);
}

void GLUI_Control::set_visible(bool visible) {
    if (state->hidden == !visible) return;
    state->hidden = !visible;
    changed(state->glui);
}

bool GLUI_Control::is_visible() const { return !state->hidden; }

void GLUI_Control::set_alignment(int a) {
    state->alignment = a;
    changed(state->glui);
}

bool GLUI_Control::is_enabled() const { return state->enabled; }
const std::string& GLUI_Control::get_name() const { return state->name; }
int GLUI_Control::get_id() const { return state->id; }
GLUI* GLUI_Control::get_glui() const { return state->glui; }
GLUI_Panel* GLUI_Control::get_parent() const { return state->parent; }

// The loop runs even when the panel itself was already enabled, so a child disabled on its own is
// enabled too. The calls are virtual, which carries them down through nested panels; the
// children's former states are not remembered.
void GLUI_Panel::enable() {
    GLUI_Control::enable();
    for (GLUI_Control* c : children()) c->enable();
}

void GLUI_Panel::disable() {
    GLUI_Control::disable();
    for (GLUI_Control* c : children()) c->disable();
}

const std::vector<GLUI_Control*>& GLUI_Panel::children() const { return stateOf<PanelState>(this).items; }

bool GLUI_Rollout::is_open() const { return stateOf<PanelState>(this).open; }

void GLUI_Rollout::set_keep_width(bool keep) {
    RolloutState& s = stateOf<RolloutState>(this);
    if (s.keepWidth == keep) return;
    s.keepWidth = keep;
    // Forgets the width kept so far, so that a width from an earlier spell of keeping does not
    // come back when it is switched on again.
    s.keptWidth = 0;
    changed(s.glui);
}

int GLUI_RadioGroup::get_int_val() const { return stateOf<RadioGroupState>(this).intValue; }

// The live variable is written even when the value is the same, as the program may have changed it
// meanwhile. A user's choice comes through here too, before the group's callback runs, so the
// callback finds both up to date.
void GLUI_RadioGroup::set_int_val(int v) {
    RadioGroupState& s = stateOf<RadioGroupState>(this);
    s.intValue = v;
    if (s.liveInt) *s.liveInt = v;
    changed(s.glui);
}

void GLUI_EditText::set_float_val(float v) {
    EditTextState& s = stateOf<EditTextState>(this);
    s.value = v;
    // The text is rewritten from the value, so the two agree; a user's commit instead keeps the
    // text as it was typed.
    s.text = glui_detail::formatFloat(v);
    if (s.liveFloat) *s.liveFloat = v;
    changed(s.glui);
}

// Asks for no frame, unlike the other setters here.
void GLUI_EditText::set_drag_rate(float perPixel) { stateOf<EditTextState>(this).dragRate = perPixel; }

float GLUI_EditText::get_float_val() const { return stateOf<EditTextState>(this).value; }
const std::string& GLUI_EditText::get_text() const { return stateOf<EditTextState>(this).text; }

// A static text has no text of its own: it is the control's name, so set_name changes it as well.
void GLUI_StaticText::set_text(const char* text) { set_name(text); }
const std::string& GLUI_StaticText::get_text() const { return state->name; }

void GLUI_StaticText::set_tint(const float* rgb) {
    TextState& s = stateOf<TextState>(this);
    const bool tinted = rgb != nullptr;
    // The colours are compared only when one is given, so a null rgb is never read: null on an
    // untinted text returns here, null on a tinted one goes on and clears the flag.
    if (tinted == s.tinted && (!tinted || std::equal(rgb, rgb + 3, s.tint))) return;
    s.tinted = tinted;
    if (tinted) std::copy(rgb, rgb + 3, s.tint);
    changed(s.glui);
}

// The pointer leads into the control's state, so a later set_tint changes the colour seen through
// it.
const float* GLUI_StaticText::get_tint() const {
    const TextState& s = stateOf<TextState>(this);
    return s.tinted ? s.tint : nullptr;
}

void GLUI_StaticText::set_font(void* font) {
    TextState& s = stateOf<TextState>(this);
    if (font == s.font) return;
    s.font = font;
    changed(s.glui);
}

void* GLUI_StaticText::get_font() const { return stateOf<TextState>(this).font; }

void GLUI_TextBox::set_text(std::string text) {
    TextBoxState& s = stateOf<TextBoxState>(this);
    // Must come before the move below, which leaves the argument without a usable value.
    if (s.text == text) return;
    s.text = std::move(text);
    // Lines are found and counted here, so that a frame draws only those in
    // view and measures none.
    std::vector<size_t>& starts = s.lineStarts;
    // The first line starts at 0 whatever the text, so even an empty text has one line. For
    // "ab\ncde\n" the starts become 0, 3 and 7: the line end at the close opens a last, empty
    // line.
    starts.assign(1, 0);
    const char* all = s.text.data();
    const size_t size = s.text.size();
    size_t longest = 0, most = 0;
    for (size_t start = 0;;) {
        const void* found = std::memchr(all + start, '\n', size - start);
        const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - all) : size;
        // A line has no more characters than bytes: only a longer one is
        // counted, a UTF-8 sequence as one character.
        if (end - start > most) {
            const size_t characters = utf8Characters(std::string_view(all + start, end - start));
            if (characters > most) {
                most = characters;
                // The start of the line being looked at is already in the list, so its index is
                // the last one.
                longest = starts.size() - 1;
            }
        }
        // Tested only after the counting, so that the last line, which no line end closes, is
        // measured too.
        if (!found) break;
        start = end + 1;
        starts.push_back(start);
    }
    s.longestLine = longest;
    s.textVersion++;
    changed(s.glui);
}

const std::string& GLUI_TextBox::get_text() const { return stateOf<TextBoxState>(this).text; }

void GLUI_TextBox::set_font(void* font) {
    TextBoxState& s = stateOf<TextBoxState>(this);
    if (font == s.font) return;
    s.font = font;
    // The line starts and the longest line are counted in bytes and characters and hold for any
    // font; only the version moves on.
    s.textVersion++;
    changed(s.glui);
}

void* GLUI_TextBox::get_font() const { return stateOf<TextBoxState>(this).font; }

void GLUI_TextBox::show_line(int line) {
    stateOf<TextBoxState>(this).showLine = line;
    changed(state->glui);
}

std::string glui_detail::boxLine(const TextBoxState& s, size_t line) {
    if (line >= s.lineStarts.size()) return "";
    size_t start = s.lineStarts[line];
    size_t end = line + 1 < s.lineStarts.size() ? s.lineStarts[line + 1] - 1 : s.text.size();
    return s.text.substr(start, end - start);
}

namespace {

// Items added one by one take the place of given ones.
void endGivenItems(ListState& s) {
    // With added items nothing happens, and the current item stays. Otherwise the current index
    // meant one of the given items, so it goes with them.
    if (!s.givenTexts) return;
    s.givenTexts = nullptr;
    s.givenCount = 0;
    s.current = -1;
}

}  // namespace

void GLUI_List::add_item(int id, const char* text) {
    ListState& s = stateOf<ListState>(this);
    endGivenItems(s);
    s.items.emplace_back(id, text ? text : "");
    changed(s.glui);
}

// Of several items with the same id only the last goes: ids 5, 7, 5 become 5, 7.
void GLUI_List::delete_item(int id) {
    ListState& s = stateOf<ListState>(this);
    endGivenItems(s);
    auto& items = s.items;
    // From the end: the item going is most often the last.
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].first != id) continue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        // Compared as an int because the current index may be -1, which as a size_t would be
        // larger than any index. Items after the gap move down by one: with item 2 current, taking
        // out item 0 makes it 1.
        const int index = static_cast<int>(i);
        if (s.current == index)
            s.current = -1;
        else if (s.current > index)
            s.current--;
        changed(s.glui);
        return;
    }
}

void GLUI_List::delete_all() {
    ListState& s = stateOf<ListState>(this);
    // Given items leave the list of added ones empty, so both must be looked at before the call
    // counts as changing nothing.
    if (s.items.empty() && !s.givenTexts && s.current < 0) return;
    endGivenItems(s);
    s.items.clear();
    s.current = -1;
    changed(s.glui);
}

// Only the function and the count are stored; no text is asked for yet. A null function or a
// negative count gives an empty list. There is no test for the same arguments, since the same
// function may now write other texts.
void GLUI_List::set_items(int count, ItemTexts texts) {
    ListState& s = stateOf<ListState>(this);
    s.items.clear();
    s.givenCount = texts ? std::max(count, 0) : 0;
    s.givenTexts = texts;
    s.current = -1;
    changed(s.glui);
}

int GLUI_List::get_current_item() const { return stateOf<ListState>(this).current; }

void GLUI_List::set_current_item(int index) {
    ListState& s = stateOf<ListState>(this);
    // The count covers given items as well as added ones, so the range is right for either kind.
    if (index < 0 || index >= get_item_count()) index = -1;
    if (index == s.current) return;
    s.current = index;
    changed(s.glui);
}

int GLUI_List::get_item_count() const { return stateOf<ListState>(this).count(); }

// For given items the text is written anew into one string kept in the list's state, so the
// reference holds only until the next such call on this list; copy it to compare two items. An
// index outside the list gives a shared empty string.
const std::string& GLUI_List::get_item_text(int index) const {
    static const std::string none;
    const ListState& s = stateOf<ListState>(this);
    if (index < 0 || index >= s.count()) return none;
    if (!s.givenTexts) return s.items[static_cast<size_t>(index)].second;
    std::vector<std::string> texts;
    s.givenTexts(index, 1, texts);
    // The function may have written nothing, and then the text is empty.
    s.asked = texts.empty() ? std::string() : std::move(texts.front());
    return s.asked;
}

void GLUI_List::show_item(int index) {
    stateOf<ListState>(this).showItem = index;
    changed(state->glui);
}

void GLUI_List::set_reversed(bool reversed) {
    ListState& s = stateOf<ListState>(this);
    if (reversed == s.reversed) return;
    s.reversed = reversed;
    changed(s.glui);
}

bool GLUI_List::is_reversed() const { return stateOf<ListState>(this).reversed; }

namespace {

// The state of a new control of class T, kept in the struct S of its kind.
template <typename T, typename S = ControlState>
S* newState(GLUI* glui, GLUI_Panel* parent, const char* name, int id = -1, GLUI_CB callback = GLUI_CB()) {
    auto* s = new S(glui_detail::kindOf<T>());
    s->glui = glui;
    s->parent = parent;
    s->name = name ? name : "";
    s->id = id;
    s->callback = callback;
    return s;
}

// Hangs a new control into its panel; it takes the panel's enabled state.
template <typename T>
T* adopt(GLUI* gui, GLUI_Panel* panel, T* control) {
    // The window's list holds every control flat, whatever its depth; the panel's items give the
    // tree and the order.
    gui->state->owned.push_back(control);
    stateOf<PanelState>(panel).items.push_back(control);
    // Runs after the hanging in, and through the virtual call, so a new panel would pass it on to
    // what it holds.
    if (!panel->is_enabled()) control->disable();
    changed(gui);
    return control;
}

}  // namespace

GLUI* glui_detail::newWindow(int parentWindow, int position) {
    auto* s = new WindowState;
    s->parentWindow = parentWindow;
    s->position = position;
    return new GLUI(s);
}

GLUI::GLUI(glui_detail::WindowState* state) : state(state) {
    // Made without adopt, which needs a panel to hang the control into. The main panel is
    // therefore the one control with a null parent.
    state->mainPanel = new GLUI_Panel(newState<GLUI_Panel, PanelState>(this, nullptr, ""));
    state->owned.push_back(state->mainPanel);
}

GLUI_Panel* GLUI::add_panel(const char* name, int type) { return add_panel_to_panel(state->mainPanel, name, type); }

GLUI_Panel* GLUI::add_panel_to_panel(GLUI_Panel* panel, const char* name, int type) {
    // Null stands for the main panel, here and in the other add_ calls that take a panel. It is
    // replaced before newState, so that the state gets the real parent.
    if (!panel) panel = state->mainPanel;
    auto* s = newState<GLUI_Panel, PanelState>(this, panel, name);
    s->type = type;
    return adopt(this, panel, new GLUI_Panel(s));
}

GLUI_Rollout* GLUI::add_rollout_to_panel(GLUI_Panel* panel, const char* name, int open, int type, int id,
                                         GLUI_CB callback) {
    if (!panel) panel = state->mainPanel;
    auto* s = newState<GLUI_Rollout, RolloutState>(this, panel, name, id, callback);
    s->type = type;
    s->open = open != 0;
    return adopt(this, panel, new GLUI_Rollout(s));
}

GLUI_Column* GLUI::add_column_to_panel(GLUI_Panel* panel, int draw_bar) {
    if (!panel) panel = state->mainPanel;
    auto* s = newState<GLUI_Column, glui_detail::ColumnState>(this, panel, "");
    s->bar = draw_bar != 0;
    return adopt(this, panel, new GLUI_Column(s));
}

GLUI_Separator* GLUI::add_separator_to_panel(GLUI_Panel* panel) {
    if (!panel) panel = state->mainPanel;
    return adopt(this, panel, new GLUI_Separator(newState<GLUI_Separator>(this, panel, "")));
}

GLUI_RadioGroup* GLUI::add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var, int user_id, GLUI_CB callback) {
    if (!panel) panel = state->mainPanel;
    auto* s = newState<GLUI_RadioGroup, RadioGroupState>(this, panel, "", user_id, callback);
    s->liveInt = live_var;
    // The variable gives the starting value and is not written here. Its address is kept for later
    // choices, so it must live as long as the group.
    if (live_var) s->intValue = *live_var;
    return adopt(this, panel, new GLUI_RadioGroup(s));
}

GLUI_RadioButton* GLUI::add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name) {
    if (!group) return nullptr;
    auto* s = newState<GLUI_RadioButton, glui_detail::RadioButtonState>(this, group, name);
    // Its place among the group's buttons: columns in the group count not.
    int buttons = 0;
    // Counted before adopt adds the new button, so the first gets 0. After a button, a column and
    // a button, the next gets 2.
    for (const GLUI_Control* c : group->children()) buttons += c->state->kind == glui_detail::Kind::RadioButton;
    s->index = buttons;
    return adopt(this, group, new GLUI_RadioButton(s));
}

GLUI_EditText* GLUI::add_edittext_to_panel(GLUI_Panel* panel, const char* name, int /*data_type*/, float* live_var,
                                           int id, GLUI_CB callback) {
    // Only float fields exist here; the data type is accepted for the
    // interface's sake.
    if (!panel) panel = state->mainPanel;
    auto* s = newState<GLUI_EditText, EditTextState>(this, panel, name, id, callback);
    s->liveFloat = live_var;
    if (live_var) s->value = *live_var;
    // Formatted also without a live variable, so that the field starts with a text that matches
    // its value.
    s->text = glui_detail::formatFloat(s->value);
    return adopt(this, panel, new GLUI_EditText(s));
}

GLUI_Button* GLUI::add_button_to_panel(GLUI_Panel* panel, const char* name, int id, GLUI_CB callback) {
    if (!panel) panel = state->mainPanel;
    return adopt(this, panel, new GLUI_Button(newState<GLUI_Button>(this, panel, name, id, callback)));
}

GLUI_StaticText* GLUI::add_statictext_to_panel(GLUI_Panel* panel, const char* name) {
    if (!panel) panel = state->mainPanel;
    return adopt(this, panel, new GLUI_StaticText(newState<GLUI_StaticText, TextState>(this, panel, name)));
}

GLUI_TextBox* GLUI::add_textbox_to_panel(GLUI_Panel* panel, int columns, int lines) {
    if (!panel) panel = state->mainPanel;
    auto* s = newState<GLUI_TextBox, TextBoxState>(this, panel, "");
    // At least one column; a negative number of lines becomes 0, which stands for all of them.
    s->columns = columns > 1 ? columns : 1;
    s->lines = lines > 0 ? lines : 0;
    // set_text returns early for an empty text in a new box, so the one empty line has to be
    // entered here.
    s->lineStarts.assign(1, 0);
    return adopt(this, panel, new GLUI_TextBox(s));
}

GLUI_List* GLUI::add_list_to_panel(GLUI_Panel* panel, bool /*scrollbar*/, int id, GLUI_CB callback) {
    if (!panel) panel = state->mainPanel;
    return adopt(this, panel, new GLUI_List(newState<GLUI_List, ListState>(this, panel, "", id, callback)));
}

// An id of 0 or less makes callbacks run with the parent window current instead.
void GLUI::set_main_gfx_window(int window_id) { state->mainGfxWindow = window_id; }

// Reaches every control through the main panel's children; those added later take the state of the
// panel they go into.
void GLUI::enable() { state->mainPanel->enable(); }

void GLUI::disable() { state->mainPanel->disable(); }

// 0 or less means that there is no subwindow, and the frame loop then arms no timer.
int GLUI::get_glut_window_id() const { return state->windowId; }

void GLUI::get_place(int& x, int& y, int& w, int& h) const {
    x = state->x, y = state->y, w = state->width, h = state->height;
}

bool GLUI::is_shown() const { return state->swaps > 0; }

GLUI_Panel* GLUI::get_main_panel() const { return state->mainPanel; }
