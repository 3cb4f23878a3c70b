// The control layer: GLUI's programming interface, drawn and edited with
// Dear ImGui. Only what the panels use is provided. Controls are retained
// objects owned by their GLUI window for the life of the process.
//
// Provided:
// - GLUI_Master: create_glui_subwindow, and the main window's wrappers
//   set_glutReshapeFunc, set_glutKeyboardFunc, set_glutSpecialFunc,
//   set_glutMouseFunc and set_glutIdleFunc (with no function nothing runs
//   between events).
// - GLUI windows (subwindows only): add_panel, add_panel_to_panel,
//   add_rollout_to_panel, add_column_to_panel, add_separator_to_panel,
//   add_radiogroup_to_panel, add_radiobutton_to_group,
//   add_edittext_to_panel, add_button_to_panel, add_statictext_to_panel,
//   set_main_gfx_window, enable, disable; and add_textbox_to_panel (below).
// - On controls: enable and disable (a panel passes them to everything in
//   it), set_name, set_w, set_alignment; set_text and set_font on static
//   texts; set_float_val and get_float_val on edit fields; set_int_val and
//   get_int_val on radio groups; beyond GLUI, set_visible on controls and
//   set_tint on static texts.
//   Callbacks are id callbacks (GLUI_CB) and run after the frame, with the
//   main graphics window current.
// Different from GLUI:
// - Every edit field is a float field: GLUI_EDITTEXT_INT and
//   GLUI_EDITTEXT_TEXT are accepted and give float fields too. A field
//   commits on Enter or when it loses the keyboard, only when its text
//   changed and reads as a finite number.
// - Subwindows on the top and bottom edges exist but are untried; the
//   panels use the left and right ones.
// - A text box shows a text that only the program sets, of any length: the
//   user reads and scrolls it but does not edit it. It keeps the width it
//   was given whatever the text, and as many lines as the window leaves
//   room for; a longer or wider text scrolls inside it.
// - A window taller than its subwindow scrolls: the wheel over it and a
//   scroll bar on its right edge. Rollouts may call back when they open or
//   close, and may keep their widest width while open (set_keep_width).
// - Lists (add_list_to_panel): add_item, delete_item, delete_all and
//   get_current_item; beyond GLUI, set_current_item, the items' count and
//   texts, show_item, items whose texts are written as they are drawn, and
//   set_reversed (the last item on top). A list's box fits the room the
//   window leaves as a text box does, items for lines; it takes the width of
//   its column and never widens the window: a longer item scrolls sideways.
// Not provided: top-level GLUI windows, checkboxes, spinners, editable text
// boxes, rotation and translation controls, live variable syncing
// (sync_live), and GLUI's own idle and redisplay calls.
// Font: DejaVu Sans at 15 pixels from
// /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; when that file is
// missing, Dear ImGui's built-in font, and the panels lay out to its size.
// Static texts in a fixed-width font: DejaVu Sans Mono at 15 pixels from the
// same folder, or else the built-in font, which is fixed-width too.
// GLUI_Master.set_scale multiplies the fonts and every size of the layout.
// Beyond GLUI: the test access (glui_testing, glui/testing.h, target
// quorlen_glui_testing, for tests and benchmarks only), which finds controls
// by label, acts on them as a user would and says where they are on screen.
#pragma once

#include <string>
#include <vector>

// Subwindow positions.
enum {
    GLUI_SUBWINDOW_TOP = 1,
    GLUI_SUBWINDOW_BOTTOM = 2,
    GLUI_SUBWINDOW_LEFT = 3,
    GLUI_SUBWINDOW_RIGHT = 4,
};

// Panel frame styles.
enum {
    GLUI_PANEL_NONE = 0,
    GLUI_PANEL_EMBOSSED = 1,
    GLUI_PANEL_RAISED = 2,
};

// Edit text data types; only floats are supported.
enum {
    GLUI_EDITTEXT_TEXT = 1,
    GLUI_EDITTEXT_INT = 2,
    GLUI_EDITTEXT_FLOAT = 3,
};

// Control alignment inside its column.
enum {
    GLUI_ALIGN_CENTER = 1,
    GLUI_ALIGN_RIGHT = 2,
    GLUI_ALIGN_LEFT = 3,
};

// An id callback: a function taking the control's id.
class GLUI_CB {
public:
    GLUI_CB() = default;
    GLUI_CB(void (*function)(int)) : function(function) {}
    void operator()(int id) const {
        if (function) function(id);
    }
    explicit operator bool() const { return function != nullptr; }

private:
    void (*function)(int) = nullptr;
};

class GLUI;
class GLUI_Panel;

// What the layer keeps of each control and window: plain structs in
// glui/glui_internal.h, which the layer's files read directly. Programs
// only hold them.
namespace glui_detail {
struct ControlState;
struct WindowState;
}  // namespace glui_detail

class GLUI_Control {
public:
    // Made by a window's add_ calls, which fill in the state.
    explicit GLUI_Control(glui_detail::ControlState* state);
    GLUI_Control(const GLUI_Control&) = delete;
    GLUI_Control& operator=(const GLUI_Control&) = delete;
    virtual ~GLUI_Control();

    // Enabling or disabling a panel acts on everything inside it.
    virtual void enable();
    virtual void disable();
    void set_name(const char* name);
    // Smallest width in pixels; the control widens itself to fit its text,
    // and the window is laid out again.
    void set_w(int w);
    void set_alignment(int alignment);
    // Beyond GLUI: a control that is not visible takes no room and is not
    // drawn; the window is laid out again. Visible when made.
    void set_visible(bool visible);
    bool is_visible() const;

    bool is_enabled() const;
    const std::string& get_name() const;
    int get_id() const;
    GLUI* get_glui() const;
    GLUI_Panel* get_parent() const;

    glui_detail::ControlState* const state;
};

class GLUI_Panel : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
    void enable() override;
    void disable() override;
    const std::vector<GLUI_Control*>& children() const;
};

class GLUI_Rollout : public GLUI_Panel {
public:
    using GLUI_Panel::GLUI_Panel;
    bool is_open() const;
    // Beyond GLUI: while it stays open, the rollout keeps the widest width
    // that its content has needed since it opened, so that its window does
    // not narrow and widen again as the texts inside change. Off when made.
    void set_keep_width(bool keep);
};

class GLUI_RadioGroup : public GLUI_Panel {
public:
    using GLUI_Panel::GLUI_Panel;
    int get_int_val() const;
    void set_int_val(int v);
};

class GLUI_RadioButton : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
};

class GLUI_EditText : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
    // Writes the live variable too.
    void set_float_val(float v);
    float get_float_val() const;
    const std::string& get_text() const;
    // Beyond GLUI: a drag sideways across the field, as across a slider,
    // changes the value by this much per pixel (a tenth with Shift), and
    // commits each change; 0, as made: no dragging. The main window's frame
    // that the change asks for comes before the panel's that shows it.
    void set_drag_rate(float per_pixel);
};

class GLUI_Button : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
};

class GLUI_StaticText : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
    // A text may hold several lines, separated by line ends.
    void set_text(const char* text);
    const std::string& get_text() const;
    // GLUT's fixed-width bitmap fonts (GLUT_BITMAP_8_BY_13, GLUT_BITMAP_9_BY_15)
    // draw the text in a fixed-width font; any other keeps the panels' font.
    void set_font(void* font);
    void* get_font() const;
    // Beyond GLUI: the text on a background of that colour (RGB, 0 to 1)
    // across its box; null takes it away.
    void set_tint(const float* rgb);
    // The colour, null while untinted.
    const float* get_tint() const;
};

// Lines of text, separated by line ends, in a framed box that scrolls.
class GLUI_TextBox : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
    // The text is measured here, once, not in every frame; taken, not
    // copied, from a string that the caller gives up.
    void set_text(std::string text);
    const std::string& get_text() const;
    // As for static texts.
    void set_font(void* font);
    void* get_font() const;
    // Beyond GLUI: scrolls the box in its next frame so that the line
    // (from 0) shows.
    void show_line(int line);
};

// Items of one line each; a click on an item makes it the current one and
// calls back with the list's id.
class GLUI_List : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
    void add_item(int id, const char* text);
    // Takes out the last item with that id.
    void delete_item(int id);
    void delete_all();
    // The index of the current item, -1 for none.
    int get_current_item() const;
    // Beyond GLUI: makes the item of that index current (-1 or an index
    // outside the list: none).
    void set_current_item(int index);
    int get_item_count() const;
    const std::string& get_item_text(int index) const;
    // Scrolls the box in its next frame so that the item shows.
    void show_item(int index);
    // Beyond GLUI: in place of the items added, `count` items whose texts
    // `texts` writes when they are drawn or asked for, a run of them at a
    // time (first, then first + 1, ...); none current. One change, whatever
    // the count: a list of a million items is set as fast as one of three.
    // Set again when the texts have changed; add_item, delete_item and
    // delete_all take the given items away.
    using ItemTexts = void (*)(int first, int count, std::vector<std::string>& texts);
    void set_items(int count, ItemTexts texts);
    // Beyond GLUI: shows the items from the last up; their indices stay
    // those of the order they were added in.
    void set_reversed(bool reversed);
    bool is_reversed() const;
};

class GLUI_Column : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
};

class GLUI_Separator : public GLUI_Control {
public:
    using GLUI_Control::GLUI_Control;
};

// One GLUI window: a GLUT subwindow of a main graphics window.
class GLUI {
public:
    // Made by GLUI_Master.create_glui_subwindow.
    explicit GLUI(glui_detail::WindowState* state);
    GLUI(const GLUI&) = delete;
    GLUI& operator=(const GLUI&) = delete;
    ~GLUI();

    GLUI_Panel* add_panel(const char* name, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Panel* add_panel_to_panel(GLUI_Panel* panel, const char* name, int type = GLUI_PANEL_EMBOSSED);
    // The callback, if any, runs after the user opened or closed it.
    GLUI_Rollout* add_rollout_to_panel(GLUI_Panel* panel, const char* name, int open = true,
                                       int type = GLUI_PANEL_EMBOSSED, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Column* add_column_to_panel(GLUI_Panel* panel, int draw_bar = true);
    GLUI_Separator* add_separator_to_panel(GLUI_Panel* panel);
    GLUI_RadioGroup* add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var = nullptr, int user_id = -1,
                                             GLUI_CB callback = GLUI_CB());
    GLUI_RadioButton* add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name);
    GLUI_EditText* add_edittext_to_panel(GLUI_Panel* panel, const char* name, int data_type = GLUI_EDITTEXT_FLOAT,
                                         float* live_var = nullptr, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Button* add_button_to_panel(GLUI_Panel* panel, const char* name, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_StaticText* add_statictext_to_panel(GLUI_Panel* panel, const char* name);
    // A box `columns` characters of its font wide (wider if its column is),
    // showing up to `lines` lines at once (0: all of them) and never more
    // than the text has, nor more than the window leaves room for; the
    // window scrolls when even three lines do not fit.
    GLUI_TextBox* add_textbox_to_panel(GLUI_Panel* panel, int columns, int lines = 0);
    // Scroll bars come when they are needed, whatever scrollbar says; the
    // box is as wide as its column and as tall as its items, within the
    // room that text boxes have.
    GLUI_List* add_list_to_panel(GLUI_Panel* panel, bool scrollbar = false, int id = -1, GLUI_CB callback = GLUI_CB());

    void set_main_gfx_window(int window_id);
    // Enable or disable every control of the window.
    void enable();
    void disable();

    int get_glut_window_id() const;
    // Beyond GLUI: where the subwindow lies in its main window, window
    // pixels from the top left.
    void get_place(int& x, int& y, int& w, int& h) const;
    // Beyond GLUI: whether the subwindow has put a frame on the screen yet.
    bool is_shown() const;
    GLUI_Panel* get_main_panel() const;

    glui_detail::WindowState* const state;
};

class GLUI_Master_Object {
public:
    GLUI_Master_Object();
    ~GLUI_Master_Object();

    GLUI* create_glui_subwindow(int parent_window, int window_alignment);

    // Handlers for the current (main graphics) window; the layer keeps its
    // subwindows in step before passing events on.
    void set_glutReshapeFunc(void (*f)(int width, int height));
    void set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y));
    // Special keys (arrows, Home, function keys) that no edit field takes.
    void set_glutSpecialFunc(void (*f)(int key, int x, int y));
    void set_glutMouseFunc(void (*f)(int button, int state, int x, int y));
    void set_glutIdleFunc(void (*f)());
    // Beyond GLUI: called when a subwindow has taken another place or size
    // on its main window's edge, which then shows more or less of itself.
    void set_placed_func(void (*f)());
    // Beyond GLUI: called at every press of a mouse button in the main
    // window (before its mouse function) or in a subwindow (once the press
    // is queued, so that a control it enables stays unpressed).
    void set_press_func(void (*f)());
    // Beyond GLUI: called each time a subwindow has put a new frame on the
    // screen.
    void set_shown_func(void (*f)());
    // Beyond GLUI: has the driver build, in the panels' GL context, what
    // their frames draw with, drawing nothing that shows; the first frames
    // then need not. Called while the main window's first frame is being
    // rasterised, the two overlap.
    void prepare_drawing();

    const std::vector<GLUI*>& windows() const { return guis; }

    // Beyond GLUI: device pixels per logical pixel of the panels (font,
    // control sizes, paddings), 1 by default. Set it before the first
    // subwindow is created.
    void set_scale(float s) { scale = s > 0 ? s : 1; }
    float get_scale() const { return scale; }
    // Beyond GLUI: texts in the panels' font at this scale, for a graphics
    // window's labels. draw_text writes over the current GLUT window's
    // picture, with the bottom-left corner of the text's box at (x, y) in
    // window pixels from the bottom left, and leaves the GL state as it was
    // but for the current colour, which is the text's.
    void text_size(const char* text, float& w, float& h);
    void draw_text(const char* text, float x, float y, const float rgb[3]);

private:
    std::vector<GLUI*> guis;
    float scale = 1;
};

extern GLUI_Master_Object GLUI_Master;
