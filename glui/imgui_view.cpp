// The ImGui side of the layer: feeding input to a window's own context and
// drawing its controls. Everything that depends on the ImGui version lives
// in this file.
#include <GL/freeglut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "glui/glui_internal.h"
#include "platform/platform.h"

namespace glui_detail {

namespace {

const std::string FONT_FILE = fontFile("DejaVuSans.ttf");
const std::string FIXED_FONT_FILE = fontFile("DejaVuSansMono.ttf");
const float FONT_SIZE = 15;
const float DEFAULT_FONT_SIZE = 13;  // of Dear ImGui's built-in font

struct FieldState {
    bool active = false;
    std::string atActivation;  // the committed text when editing began
    // ImGui's user buffer: it only writes back edits, so it must persist
    // while the field is active. It grows with the text, so that no key is
    // lost to a full buffer and the field commits what it shows. Its text
    // ends at the first zero.
    std::vector<char> buffer;
    // A press on a field that drags: while its button is held, how far the
    // pointer has gone since, and whether it went far enough sideways to
    // drag rather than type; the value it drags, unrounded.
    bool pressed = false;
    bool dragging = false;
    float draggedX = 0;
    double dragValue = 0;
};

void setText(std::vector<char>& buffer, const std::string& text) {
    buffer.assign(text.begin(), text.end());
    buffer.push_back(0);
}

}  // namespace

// One atlas for all the panels at a scale, built once: the panels' font,
// and the fixed-width one added when a window first shows a text in it.
struct SharedFonts {
    ImFontAtlas atlas;
    ImFont* fixed = nullptr;
    int build = 1;  // counts the builds, for the windows' textures
};

// The fixed-width font, or the panels' one while no text needs it.
static ImFont* fixedOrMain(const SharedFonts& f) { return f.fixed ? f.fixed : f.atlas.Fonts[0]; }

struct View {
    ImGuiContext* context = nullptr;
    SharedFonts* fonts = nullptr;
    // The font texture in this window's GL context, and the build of the
    // atlas that it holds.
    GLuint texture = 0;
    int textureBuild = 0;
    int lastMs = 0;
    std::unordered_map<const GLUI_Control*, FieldState> fields;
    // Each text box's text width, and the text version it was measured for.
    std::unordered_map<const GLUI_Control*, std::pair<unsigned long, float>> boxWidths;
};

namespace {

// Light and plain, with etched frames drawn by the panels themselves.
void setStyle() {
    ImGui::StyleColorsLight();
    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowRounding = 0;
    st.WindowBorderSize = 0;
    st.FrameRounding = 2;
    st.FrameBorderSize = 1;
    st.DisabledAlpha = 0.45f;
    st.DisplaySafeAreaPadding = ImVec2(0, 0);
    ImVec4* c = st.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(0.86f, 0.86f, 0.85f, 1);
    c[ImGuiCol_Text] = ImVec4(0.05f, 0.05f, 0.05f, 1);
    c[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_FrameBgHovered] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_FrameBgActive] = ImVec4(1, 1, 0.94f, 1);
    c[ImGuiCol_Border] = ImVec4(0.45f, 0.45f, 0.45f, 1);
    c[ImGuiCol_Button] = ImVec4(0.93f, 0.93f, 0.92f, 1);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.98f, 0.98f, 0.97f, 1);
    c[ImGuiCol_ButtonActive] = ImVec4(0.75f, 0.78f, 0.84f, 1);
    c[ImGuiCol_Header] = ImVec4(0.78f, 0.79f, 0.80f, 1);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.82f, 0.83f, 0.85f, 1);
    c[ImGuiCol_HeaderActive] = ImVec4(0.72f, 0.74f, 0.78f, 1);
    c[ImGuiCol_CheckMark] = ImVec4(0.10f, 0.10f, 0.10f, 1);
    c[ImGuiCol_TextSelectedBg] = ImVec4(0.60f, 0.72f, 0.90f, 1);
}

void setKeyMap(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = '\t';
    io.KeyMap[ImGuiKey_LeftArrow] = 256 + GLUT_KEY_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = 256 + GLUT_KEY_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = 256 + GLUT_KEY_UP;
    io.KeyMap[ImGuiKey_DownArrow] = 256 + GLUT_KEY_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = 256 + GLUT_KEY_PAGE_UP;
    io.KeyMap[ImGuiKey_PageDown] = 256 + GLUT_KEY_PAGE_DOWN;
    io.KeyMap[ImGuiKey_Home] = 256 + GLUT_KEY_HOME;
    io.KeyMap[ImGuiKey_End] = 256 + GLUT_KEY_END;
    io.KeyMap[ImGuiKey_Insert] = 256 + GLUT_KEY_INSERT;
    io.KeyMap[ImGuiKey_Delete] = 127;
    io.KeyMap[ImGuiKey_Backspace] = 8;
    io.KeyMap[ImGuiKey_Space] = ' ';
    io.KeyMap[ImGuiKey_Enter] = 13;
    io.KeyMap[ImGuiKey_Escape] = 27;
    io.KeyMap[ImGuiKey_KeyPadEnter] = 13;
    io.KeyMap[ImGuiKey_A] = 'A';
    io.KeyMap[ImGuiKey_C] = 'C';
    io.KeyMap[ImGuiKey_V] = 'V';
    io.KeyMap[ImGuiKey_X] = 'X';
    io.KeyMap[ImGuiKey_Y] = 'Y';
    io.KeyMap[ImGuiKey_Z] = 'Z';
}

void setModifiers(ImGuiIO& io, int modifiers) {
    if (modifiers < 0) return;
    io.KeyCtrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
    io.KeyShift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
    io.KeyAlt = (modifiers & GLUT_ACTIVE_ALT) != 0;
}

void applyKey(ImGuiIO& io, unsigned char c, bool down, int modifiers) {
    setModifiers(io, modifiers);
    bool ctrl = modifiers >= 0 && (modifiers & GLUT_ACTIVE_CTRL);
    if (down && c >= 32 && c != 127 && !ctrl) io.AddInputCharacter(c);
    // GLUT reports Ctrl+letter as a control code and letters by case; the
    // shortcuts look for the upper-case letter.
    if (c >= 1 && c <= 26 && c != '\t' && c != 8 && c != 13)
        io.KeysDown[c] = io.KeysDown[c - 1 + 'a'] = io.KeysDown[c - 1 + 'A'] = down;
    else if (c >= 'a' && c <= 'z')
        io.KeysDown[c] = io.KeysDown[c - 'a' + 'A'] = down;
    else if (c >= 'A' && c <= 'Z')
        io.KeysDown[c] = io.KeysDown[c - 'A' + 'a'] = down;
    else
        io.KeysDown[c] = down;
}

void applyEvent(ImGuiIO& io, const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Motion: io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y)); break;
    case InputEvent::Leave:
        // Otherwise the control last under the pointer stays hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        break;
    case InputEvent::Button: {
        setModifiers(io, e.modifiers);
        io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
        bool down = e.state == GLUT_DOWN;
        if (e.code == GLUT_LEFT_BUTTON) io.MouseDown[0] = down;
        if (e.code == GLUT_RIGHT_BUTTON) io.MouseDown[1] = down;
        if (e.code == GLUT_MIDDLE_BUTTON) io.MouseDown[2] = down;
        if (e.code == 3 && down) io.MouseWheel += 1;
        if (e.code == 4 && down) io.MouseWheel -= 1;
        // X's buttons 6 and 7: the wheel tilted left and right.
        if (e.code == 5 && down) io.MouseWheelH += 1;
        if (e.code == 6 && down) io.MouseWheelH -= 1;
        break;
    }
    case InputEvent::KeyDown:
    case InputEvent::KeyUp:
        applyKey(io, static_cast<unsigned char>(e.code), e.kind == InputEvent::KeyDown, e.modifiers);
        break;
    case InputEvent::SpecialDown:
    case InputEvent::SpecialUp:
        setModifiers(io, e.modifiers);
        if (e.code >= 0 && e.code + 256 < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)))
            io.KeysDown[e.code + 256] = e.kind == InputEvent::SpecialDown;
        break;
    }
}

// The backend samples input once a frame, so a press and its release in
// one frame would be lost: apply events up to the first button or key
// change, and leave the rest for the next frames; a release waits for a
// frame of its own after motion. Returns when a button
// press applied now was delivered, on the input clock; 0 if none was.
unsigned long drain(ImGuiIO& io, std::deque<InputEvent>& queue) {
    bool moved = false;
    while (!queue.empty()) {
        InputEvent e = queue.front();
        // A drag's last motion is seen with the button still down, or a
        // scroll bar would not follow it.
        if (moved && e.kind == InputEvent::Button && e.state == GLUT_UP) return 0;
        moved = moved || e.kind == InputEvent::Motion;
        queue.pop_front();
        applyEvent(io, e);
        if (e.isTransition()) return e.kind == InputEvent::Button && e.state == GLUT_DOWN ? e.time : 0;
    }
    return 0;
}

// A press of a button or a key among the input still queued.
bool pressWaits(const std::deque<InputEvent>& queue) {
    for (const InputEvent& e : queue)
        if ((e.kind == InputEvent::Button && e.state == GLUT_DOWN) || e.kind == InputEvent::KeyDown ||
            e.kind == InputEvent::SpecialDown)
            return true;
    return false;
}

float textWidth(const std::string& text) { return ImGui::CalcTextSize(text.c_str()).x; }

// The view being drawn, and its fixed-width font.
View* drawn = nullptr;
ImFont* fixedFont = nullptr;

float fixedTextWidth(const std::string& text) {
    ImGui::PushFont(fixedFont);
    float w = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::PopFont();
    return w;
}

// Measured once for each text it is given: its longest line, or every line
// where the font is not fixed-width.
float boxTextWidth(const GLUI_Control* box) {
    const TextBoxState& s = stateOf<TextBoxState>(box);
    auto& cached = drawn->boxWidths[box];
    if (cached.first == s.textVersion && s.textVersion) return cached.second;
    const bool fixed = fixedWidth(s);
    if (fixed) ImGui::PushFont(fixedFont);
    float widest = 0;
    const char* text = s.text.c_str();
    for (size_t i = 0; i < s.lineStarts.size(); ++i) {
        if (fixed && i != s.longestLine) continue;
        const char* end = i + 1 < s.lineStarts.size() ? text + s.lineStarts[i + 1] - 1 : text + s.text.size();
        widest = std::max(widest, ImGui::CalcTextSize(text + s.lineStarts[i], end).x);
    }
    if (fixed) ImGui::PopFont();
    cached = {s.textVersion, widest};
    return widest;
}

// What ImGui's window being drawn shows of its scrolling.
FrameScroll scrollOf(ImGuiWindow* w) {
    FrameScroll s;
    s.x = w->Scroll.x;
    s.y = w->Scroll.y;
    s.maxX = w->ScrollMax.x;
    s.maxY = w->ScrollMax.y;
    if (w->ScrollbarY) {
        ImRect r = ImGui::GetWindowScrollbarRect(w, ImGuiAxis_Y);
        s.bar = Box{r.Min.x, r.Min.y, r.GetWidth(), r.GetHeight()};
    }
    return s;
}

bool fileExists(const char* name) {
    FILE* f = std::fopen(name, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Takes only the characters of a number (a comma too, read as the point),
// and grows the field's buffer.
int fieldCallback(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* buffer = static_cast<std::vector<char>*>(data->UserData);
        buffer->resize(static_cast<size_t>(data->BufSize));
        data->Buf = buffer->data();
        return 0;
    }
    return std::strchr("0123456789.,+-eE", static_cast<int>(data->EventChar)) && data->EventChar != 0 ? 0 : 1;
}

uint64_t hashDrawData(const ImDrawData* dd) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    for (int i = 0; i < dd->CmdListsCount; ++i) {
        const ImDrawList* l = dd->CmdLists[i];
        mix(l->VtxBuffer.Data, l->VtxBuffer.Size * sizeof(ImDrawVert));
        mix(l->IdxBuffer.Data, l->IdxBuffer.Size * sizeof(ImDrawIdx));
    }
    return h;
}

ImU32 shadowColour() { return ImGui::GetColorU32(ImVec4(0.55f, 0.55f, 0.55f, 1)); }
ImU32 lightColour() { return ImGui::GetColorU32(ImVec4(1, 1, 1, 1)); }

void etchedRect(ImDrawList* dl, ImVec2 a, ImVec2 b) {
    dl->AddRect(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x + 1, b.y + 1), lightColour());
    dl->AddRect(a, b, shadowColour());
}

// Scrolls the current child window so that the span from top, of that
// height, shows in the height that it has for its content.
void scrollIntoView(float top, float height, float shown) {
    if (top < ImGui::GetScrollY())
        ImGui::SetScrollY(top);
    else if (top + height > ImGui::GetScrollY() + shown)
        ImGui::SetScrollY(top + height - shown);
}

}  // namespace

// Walks the tree and emits the ImGui calls of one frame; each kind's paint
// function of its row draws a control.
class Painter {
public:
    Painter(View& view, Layout& layout, std::vector<Action>& actions, unsigned long pressTime)
        : view(view), layout(layout), actions(actions), pressTime(pressTime), dl(ImGui::GetWindowDrawList()) {}

    void paint(GLUI_Control* c);
    void paintAll(const std::vector<GLUI_Control*>& items) {
        for (GLUI_Control* c : items) paint(c);
    }
    void title(const std::string& name, float x, float y, bool enabled);
    bool usable(const GLUI_Control* c) const;

    View& view;
    Layout& layout;
    std::vector<Action>& actions;
    unsigned long pressTime;  // of the button press applied in this frame, 0 if none
    ImDrawList* dl;
    bool editing = false;
    bool dragChanged = false;  // a dragged field's value
};

// A press takes effect on a control only if it was enabled when the user
// pressed it, not just by the time the press is applied, and still is.
bool Painter::usable(const GLUI_Control* c) const {
    return c->is_enabled() && !(pressTime && c->state->enabledAt >= pressTime);
}

void Painter::title(const std::string& name, float x, float y, bool enabled) {
    ImVec2 size = ImGui::CalcTextSize(name.c_str());
    float lineY = y + size.y / 2;
    float k = GLUI_Master.get_scale();
    dl->AddRectFilled(ImVec2(x - 3 * k, lineY - 1 * k), ImVec2(x + size.x + 3 * k, lineY + 2 * k),
                      ImGui::GetColorU32(ImGuiCol_WindowBg));
    dl->AddText(ImVec2(x, y), ImGui::GetColorU32(enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled), name.c_str());
}

void paintPanel(Painter& p, GLUI_Control* c, const Box& b) {
    const PanelState& s = stateOf<PanelState>(c);
    ImDrawList* dl = p.dl;
    if (s.type != GLUI_PANEL_NONE) {
        const std::string& name = s.name;
        float top = name.empty() ? b.y : b.y + ImGui::GetFontSize() / 2;
        ImVec2 a(b.x, top), z(b.x + b.w - 1, b.y + b.h - 1);
        if (s.type == GLUI_PANEL_RAISED) {
            dl->AddLine(a, ImVec2(z.x, a.y), lightColour());
            dl->AddLine(a, ImVec2(a.x, z.y), lightColour());
            dl->AddLine(ImVec2(a.x, z.y), z, shadowColour());
            dl->AddLine(ImVec2(z.x, a.y), z, shadowColour());
        } else {
            etchedRect(dl, a, z);
        }
        if (!name.empty()) p.title(name, b.x + p.layout.panelPad, b.y, s.enabled);
    }
    p.paintAll(s.items);
}

void paintRollout(Painter& p, GLUI_Control* r, const Box& b) {
    const PanelState& s = stateOf<PanelState>(r);
    ImDrawList* dl = p.dl;
    bool open = s.open;
    float lh = ImGui::GetFrameHeight();
    if (open) etchedRect(dl, ImVec2(b.x, b.y), ImVec2(b.x + b.w - 1, b.y + b.h - 1));
    ImGui::SetCursorScreenPos(ImVec2(b.x, b.y));
    // A disabled rollout keeps its state: the user cannot open or close it.
    ImGui::BeginDisabled(!p.usable(r));
    if (ImGui::InvisibleButton("##rollout", ImVec2(b.w, lh))) p.actions.push_back({Action::Toggle, r, 0, 0, ""});
    ImGuiCol bg = ImGui::IsItemActive()    ? ImGuiCol_HeaderActive
                  : ImGui::IsItemHovered() ? ImGuiCol_HeaderHovered
                                           : ImGuiCol_Header;
    dl->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + lh), ImGui::GetColorU32(bg), 2);
    ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    float cx = b.x + lh / 2, cy = b.y + lh / 2, sz = ImGui::GetFontSize() * 0.3f;
    if (open)
        dl->AddTriangleFilled(ImVec2(cx - sz, cy - sz * 0.6f), ImVec2(cx + sz, cy - sz * 0.6f),
                              ImVec2(cx, cy + sz * 0.8f), ink);
    else
        dl->AddTriangleFilled(ImVec2(cx - sz * 0.6f, cy - sz), ImVec2(cx + sz * 0.8f, cy),
                              ImVec2(cx - sz * 0.6f, cy + sz), ink);
    dl->AddText(ImVec2(b.x + lh, b.y + ImGui::GetStyle().FramePadding.y), ink, s.name.c_str());
    ImGui::EndDisabled();
    if (open) p.paintAll(s.items);
}

// Pixels sideways that make a press on a dragging field a drag: less is a
// click, which types.
constexpr float DRAG_START = 4;

// A press on a field that drags, while its button is held: once it has gone
// far enough sideways with the text untouched, the field stops taking keys
// and the value follows the pointer, each change committed. True while it
// drags.
bool dragField(Painter& p, GLUI_Control* f, FieldState& fs, std::vector<char>& buffer) {
    const EditTextState& s = stateOf<EditTextState>(f);
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left) || !p.usable(f)) {
        fs.pressed = fs.dragging = false;
        return false;
    }
    const float scale = GLUI_Master.get_scale();
    const float dx = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0).x / scale;
    if (!fs.dragging) {
        if (std::fabs(dx) < DRAG_START || buffer.data() != fs.atActivation) return false;
        fs.dragging = true;
        fs.active = false;
        fs.dragValue = s.value;
        setText(buffer, s.text);
        ImGui::ClearActiveID();
    }
    const float fine = s.dragRate / 10;
    fs.dragValue += (dx - fs.draggedX) * (ImGui::GetIO().KeyShift ? fine : s.dragRate);
    fs.draggedX = dx;
    // On the fine steps, so that the values read plainly.
    const float v = static_cast<float>(std::round(fs.dragValue / fine) * fine);
    if (std::isfinite(v) && v != s.value) {
        p.actions.push_back({Action::Commit, f, 0, v, formatFloat(v)});
        p.dragChanged = true;
    }
    return true;
}

void paintField(Painter& p, GLUI_Control* f, const Box& b) {
    const EditTextState& s = stateOf<EditTextState>(f);
    FieldState& fs = p.view.fields[f];
    float labelPart = p.layout.boxOffsets.count(f) ? p.layout.boxOffsets.at(f) : 0;
    const ImGuiStyle& st = ImGui::GetStyle();
    if (!s.name.empty()) {
        ImGui::SetCursorScreenPos(ImVec2(b.x, b.y + st.FramePadding.y));
        ImGui::TextUnformatted(s.name.c_str());
    }
    std::vector<char>& buffer = fs.buffer;
    if (!fs.active) setText(buffer, s.text);
    ImGui::SetCursorScreenPos(ImVec2(b.x + labelPart, b.y));
    ImGui::SetNextItemWidth(b.w - labelPart);
    // No undo: ImGui keeps a field's undo history across activations, past a
    // text set since (set_float_val, a type change), and Ctrl+Z then walks
    // off the end of the new text into an assertion that aborts.
    ImGui::InputText("##field", buffer.data(), buffer.size(),
                     ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackCharFilter |
                         ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_NoUndoRedo,
                     fieldCallback, &buffer);
    if (ImGui::IsItemActivated()) {
        fs.active = true;
        fs.atActivation = s.text;
        fs.pressed = s.dragRate > 0 && ImGui::IsMouseDown(ImGuiMouseButton_Left);
        fs.dragging = false;
        fs.draggedX = 0;
    }
    if (fs.pressed && dragField(p, f, fs, buffer)) return;
    if (ImGui::IsItemActive()) p.editing = true;
    if (ImGui::IsItemDeactivated() && fs.active) {
        fs.active = false;
        std::string text = buffer.data();
        setText(buffer, s.text);
        // ImGui reports an edit on every key and also after Escape or when
        // the text ends as it began; a commit needs a changed text that
        // reads as a finite number.
        float v = 0;
        if (text != fs.atActivation && parseFloat(text, v))
            p.actions.push_back({Action::Commit, f, 0, v, formatFloat(v)});
    }
}

// Draws only the lines in view, so that a frame costs the same however
// long the text is.
void paintTextBox(Painter& p, GLUI_Control* t, const Box& b) {
    TextBoxState& s = stateOf<TextBoxState>(t);
    const bool fixed = fixedWidth(s);
    if (fixed) ImGui::PushFont(fixedOrMain(*p.view.fonts));
    const ImGuiStyle& st = ImGui::GetStyle();
    const float lh = ImGui::GetFontSize();
    const size_t lines = s.lineStarts.empty() ? 1 : s.lineStarts.size();
    ImGui::SetCursorScreenPos(ImVec2(b.x, b.y));
    ImGui::SetNextWindowContentSize(ImVec2(boxTextWidth(t), static_cast<float>(lines) * lh));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, st.FramePadding);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, st.Colors[ImGuiCol_FrameBg]);
    ImGui::BeginChild("##text", ImVec2(b.w, b.h), true, ImGuiWindowFlags_HorizontalScrollbar);
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    if (s.showLine >= 0 && static_cast<size_t>(s.showLine) < lines) {
        scrollIntoView(static_cast<float>(s.showLine) * lh, lh, w->InnerRect.GetHeight() - 2 * st.FramePadding.y);
        s.showLine = -1;
    }
    p.layout.scrolls[t] = scrollOf(w);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float top = w->Scroll.y - st.FramePadding.y;
    const size_t first = top > 0 ? static_cast<size_t>(top / lh) : 0;
    const size_t last = std::min(lines, static_cast<size_t>((top + b.h) / lh) + 2);
    ImDrawList* box = ImGui::GetWindowDrawList();
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    const char* text = s.text.c_str();
    for (size_t i = first; i < last; ++i) {
        const char* begin = text + (s.lineStarts.empty() ? 0 : s.lineStarts[i]);
        const char* end = i + 1 < lines ? text + s.lineStarts[i + 1] - 1 : text + s.text.size();
        box->AddText(ImVec2(origin.x, origin.y + static_cast<float>(i) * lh), ink, begin, end);
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    if (fixed) ImGui::PopFont();
}

// A child window of its own, which ImGui scrolls, drawing only the items
// in view: a list of a million items costs a frame no more than a short one.
void paintList(Painter& p, GLUI_Control* l, const Box& b) {
    ListState& st = stateOf<ListState>(l);
    const ImGuiStyle& style = ImGui::GetStyle();
    // As the layout measured it, before the spacing inside is taken away.
    const float itemHeight = ImGui::GetTextLineHeightWithSpacing();
    ImGui::SetCursorScreenPos(ImVec2(b.x, b.y));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.FramePadding.x, style.FramePadding.y / 2));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(style.ItemSpacing.x, 0));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetColorU32(ImGuiCol_FrameBg));
    ImGui::BeginChild("##list", ImVec2(b.w, b.h), true, ImGuiWindowFlags_HorizontalScrollbar);
    p.layout.scrolls[l] = scrollOf(ImGui::GetCurrentWindow());
    const int count = st.count();
    // The row an item is shown in, and the item a row shows.
    auto row = [&](int i) { return st.reversed ? count - 1 - i : i; };
    if (st.showItem >= 0 && st.showItem < count)
        scrollIntoView(row(st.showItem) * itemHeight, itemHeight,
                       ImGui::GetCurrentWindow()->InnerRect.GetHeight() - 2 * ImGui::GetStyle().WindowPadding.y);
    st.showItem = -1;
    const ImVec2 clipMin = ImGui::GetWindowDrawList()->GetClipRectMin();
    const ImVec2 clipMax = ImGui::GetWindowDrawList()->GetClipRectMax();
    std::map<int, Box>& drawn = p.layout.items[l];
    ImGuiListClipper clipper;
    clipper.Begin(count, itemHeight);
    std::vector<std::string> given;
    while (clipper.Step()) {
        // Only the items in view are written: the rows' items are a run
        // either way.
        const int first = st.reversed ? count - clipper.DisplayEnd : clipper.DisplayStart;
        if (st.givenTexts) st.givenTexts(first, clipper.DisplayEnd - clipper.DisplayStart, given);
        for (int r = clipper.DisplayStart; r < clipper.DisplayEnd; ++r) {
            const int i = row(r);
            ImGui::PushID(i);
            const size_t k = static_cast<size_t>(i - first);
            static const std::string none;
            const std::string& text =
                st.givenTexts ? (k < given.size() ? given[k] : none) : st.items[static_cast<size_t>(i)].second;
            if (ImGui::Selectable(text.c_str(), i == st.current, ImGuiSelectableFlags_None, ImVec2(0, itemHeight)))
                p.actions.push_back({Action::Select, l, i, 0, ""});
            const ImVec2 a = ImGui::GetItemRectMin(), z = ImGui::GetItemRectMax();
            const float x0 = std::max(a.x, clipMin.x), y0 = std::max(a.y, clipMin.y);
            const float x1 = std::min(z.x, clipMax.x), y1 = std::min(z.y, clipMax.y);
            if (x1 > x0 && y1 > y0) drawn[i] = Box{x0, y0, x1 - x0, y1 - y0};
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

void paintButton(Painter& p, GLUI_Control* c, const Box& b) {
    ImGui::SetCursorScreenPos(ImVec2(b.x, b.y));
    if (ImGui::Button(c->get_name().c_str(), ImVec2(b.w, b.h))) p.actions.push_back({Action::Press, c, 0, 0, ""});
}

void paintRadioButton(Painter& p, GLUI_Control* c, const Box& b) {
    auto* group = static_cast<GLUI_RadioGroup*>(c->get_parent());
    int index = stateOf<RadioButtonState>(c).index;
    ImGui::SetCursorScreenPos(ImVec2(b.x, b.y));
    if (ImGui::RadioButton(c->get_name().c_str(), group->get_int_val() == index))
        p.actions.push_back({Action::Choose, group, index, 0, ""});
}

void paintStaticText(Painter& p, GLUI_Control* c, const Box& b) {
    const TextState& s = stateOf<TextState>(c);
    const auto tint = p.layout.tints.find(c);
    if (s.tinted && tint != p.layout.tints.end()) {
        const Box& t = tint->second;
        p.dl->AddRectFilled(ImVec2(t.x, t.y), ImVec2(t.x + t.w, t.y + t.h),
                            ImGui::GetColorU32(ImVec4(s.tint[0], s.tint[1], s.tint[2], 1)));
    }
    ImGui::SetCursorScreenPos(ImVec2(b.x, b.y + ImGui::GetStyle().FramePadding.y));
    const bool fixed = fixedWidth(s);
    if (fixed) ImGui::PushFont(fixedOrMain(*p.view.fonts));
    ImGui::TextUnformatted(c->get_name().c_str());
    if (fixed) ImGui::PopFont();
}

void paintSeparator(Painter& p, GLUI_Control*, const Box& b) {
    float y = b.y + b.h / 2;
    p.dl->AddLine(ImVec2(b.x, y), ImVec2(b.x + b.w, y), shadowColour());
    p.dl->AddLine(ImVec2(b.x, y + 1), ImVec2(b.x + b.w, y + 1), lightColour());
}

void paintColumn(Painter& p, GLUI_Control* c, const Box& b) {
    if (!stateOf<ColumnState>(c).bar) return;
    p.dl->AddLine(ImVec2(b.x, b.y), ImVec2(b.x, b.y + b.h), shadowColour());
    p.dl->AddLine(ImVec2(b.x + 1, b.y), ImVec2(b.x + 1, b.y + b.h), lightColour());
}

void Painter::paint(GLUI_Control* c) {
    auto found = layout.boxes.find(c);
    if (found == layout.boxes.end()) return;
    const Box& b = found->second;
    const KindRow& row = rowOf(c);
    ImGui::PushID(c);
    // Each control draws its own enabled state: an enabled control inside a
    // disabled panel is drawn normally.
    if (row.panel) {
        row.paint(*this, c, b);
    } else {
        ImGui::BeginDisabled(!usable(c));
        row.paint(*this, c, b);
        ImGui::EndDisabled();
    }
    ImGui::PopID();
}

namespace {

// Sizes are logical pixels: at another scale a font is drawn at its own
// size, not stretched, and so are the paddings.
ImFont* addBuiltInFont(ImFontAtlas& atlas) {
    const float scale = GLUI_Master.get_scale();
    if (scale == 1) return atlas.AddFontDefault();
    ImFontConfig builtIn;
    builtIn.SizePixels = DEFAULT_FONT_SIZE * scale;
    return atlas.AddFontDefault(&builtIn);
}

// The characters the panels' fonts hold: Latin-1, modern Greek, the
// Cyrillic of Russian, Ukrainian, Belarusian, Bulgarian and Serbian, the
// dashes, quotes and ellipsis, the euro sign and the replacement character,
// so that a teacher's task in those languages shows whole. More ranges
// would double the atlas again (measured: 512 x 512 texels and about 3 ms to
// build both fonts here, against 512 x 256 and 1.0 ms for Latin-1).
const ImWchar* textGlyphs() {
    static const ImWchar ranges[] = {0x0020, 0x00ff, 0x0384, 0x03ce, 0x0400, 0x045f, 0x0490, 0x0491,
                                     0x2013, 0x2026, 0x20ac, 0x20ac, 0xfffd, 0xfffd, 0};
    return ranges;
}

// The panels' font at the master's scale; false when it is the built-in one.
bool addPanelsFont(ImFontAtlas& atlas) {
    if (!fileExists(FONT_FILE.c_str())) {
        addBuiltInFont(atlas);
        return false;
    }
    atlas.AddFontFromFileTTF(FONT_FILE.c_str(), FONT_SIZE * GLUI_Master.get_scale(), nullptr, textGlyphs());
    return true;
}

SharedFonts& sharedFonts() {
    static auto* byScale = new std::map<float, SharedFonts*>;
    SharedFonts*& f = (*byScale)[GLUI_Master.get_scale()];
    if (!f) {
        f = new SharedFonts;
        // The first font is the panels' own.
        // Without either file, the built-in font is the fixed-width one too.
        if (!addPanelsFont(f->atlas) && !fileExists(FIXED_FONT_FILE.c_str())) f->fixed = f->atlas.Fonts.back();
        f->atlas.Build();
    }
    return *f;
}

// Whether the tree shows a control in the fixed-width font.
bool showsFixedText(const GLUI_Control* c) {
    if (c->state->hidden) return false;
    const KindRow& row = rowOf(c);
    if (row.font) return fixedWidth(stateOf<TextState>(c));
    if (!row.panel || !stateOf<PanelState>(c).open) return false;
    for (const GLUI_Control* item : stateOf<PanelState>(c).items)
        if (showsFixedText(item)) return true;
    return false;
}

// Adds the fixed-width font to the atlas when the window first needs it;
// outside a frame, which locks the atlas.
void addFixedFontIfShown(GLUI& gui, SharedFonts& f) {
    if (f.fixed || !showsFixedText(gui.get_main_panel())) return;
    if (fileExists(FIXED_FONT_FILE.c_str()))
        f.fixed = f.atlas.AddFontFromFileTTF(FIXED_FONT_FILE.c_str(), FONT_SIZE * GLUI_Master.get_scale(), nullptr,
                                             textGlyphs());
    else
        f.fixed = addBuiltInFont(f.atlas);
    f.atlas.Build();
    f.build++;
}

// The panels' font for a graphics window's texts: an atlas of its own, as no
// ImGui context draws there, and its texture in each window's GL context.
struct WindowFont {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
    std::unordered_map<int, GLuint> textures;  // by GLUT window
};

WindowFont& windowFont() {
    static WindowFont* shared = nullptr;
    if (!shared) {
        shared = new WindowFont;
        addPanelsFont(shared->atlas);
        shared->font = shared->atlas.Fonts.back();
        shared->atlas.Build();
    }
    return *shared;
}

GLuint windowTexture(WindowFont& f) {
    GLuint& texture = f.textures[glutGetWindow()];
    if (texture) return texture;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    f.atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    glPushAttrib(GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
    glPopAttrib();
    return texture;
}

// What the layout needs of the current context's frame.
Metrics frameMetrics(View& view) {
    Metrics m;
    m.lineHeight = ImGui::GetFrameHeight();
    m.fontHeight = ImGui::GetFontSize();
    m.padding = ImGui::GetStyle().FramePadding.x;
    m.checkWidth = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
    m.textWidth = textWidth;
    drawn = &view;
    fixedFont = fixedOrMain(*view.fonts);
    m.fixedFontHeight = fixedFont->FontSize;
    m.fixedTextWidth = fixedTextWidth;
    m.boxTextWidth = boxTextWidth;
    m.scale = GLUI_Master.get_scale();
    m.scrollbar = ImGui::GetStyle().ScrollbarSize;
    m.room = ImGui::GetIO().DisplaySize.y - 2 * static_cast<float>(windowPad());
    m.itemHeight = ImGui::GetTextLineHeightWithSpacing();
    m.listPadding = ImGui::GetStyle().FramePadding.y / 2 + 1;
    return m;
}

// The window's scroll bar takes room beside content taller than the window.
float contentWidth(const Layout& layout, const Metrics& m) {
    const bool scrolls = layout.height + 2 * windowPad() > ImGui::GetIO().DisplaySize.y;
    return layout.width + (scrolls ? m.scrollbar : 0);
}

}  // namespace

}  // namespace glui_detail

void GLUI_Master_Object::text_size(const char* text, float& w, float& h) {
    ImFont* font = glui_detail::windowFont().font;
    w = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, text).x;
    h = font->FontSize;
}

void GLUI_Master_Object::draw_text(const char* text, float x, float y, const float rgb[3]) {
    glui_detail::WindowFont& f = glui_detail::windowFont();
    const GLuint texture = glui_detail::windowTexture(f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // All but the colour, which stays as a glColor call leaves it: put back,
    // it would part from a material that follows it.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // From the text's line top, whose y grows downward as the glyphs are
    // measured; at whole pixels, as the panels place texts.
    const float left = std::floor(x + 0.5f);
    const float top = std::floor(y + 0.5f) + f.font->FontSize;
    glOrtho(-left, viewport[2] - left, -top, viewport[3] - top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(rgb[0], rgb[1], rgb[2], 1);
    glBegin(GL_QUADS);
    float pen = 0;
    for (const char* c = text; *c; c++) {
        const ImFontGlyph* g = f.font->FindGlyph(static_cast<unsigned char>(*c));
        if (!g) continue;
        if (g->Visible) {
            glTexCoord2f(g->U0, g->V0);
            glVertex2f(pen + g->X0, -g->Y0);
            glTexCoord2f(g->U1, g->V0);
            glVertex2f(pen + g->X1, -g->Y0);
            glTexCoord2f(g->U1, g->V1);
            glVertex2f(pen + g->X1, -g->Y1);
            glTexCoord2f(g->U0, g->V1);
            glVertex2f(pen + g->X0, -g->Y1);
        }
        pen += g->AdvanceX;
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

namespace glui_detail {

bool fixedWidth(const TextState& text) {
    void* font = text.font;
    return font == GLUT_BITMAP_8_BY_13 || font == GLUT_BITMAP_9_BY_15;
}

View* createView() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    View* view = new View;
    view->fonts = &sharedFonts();
    view->context = ImGui::CreateContext(&view->fonts->atlas);
    ImGui::SetCurrentContext(view->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // A blinking cursor would keep the window redrawing for ever.
    io.ConfigInputTextCursorBlink = false;
    io.BackendPlatformName = "glui_glut";
    setKeyMap(io);
    const float scale = GLUI_Master.get_scale();
    setStyle();
    if (scale != 1) ImGui::GetStyle().ScaleAllSizes(scale);
    ImGui_ImplOpenGL2_Init();
    view->lastMs = glutGet(GLUT_ELAPSED_TIME);
    ImGui::SetCurrentContext(previous);
    return view;
}

const void* fontAtlas(const View* view) { return view ? &view->fonts->atlas : nullptr; }

int fontCount(const View* view) { return view ? view->fonts->atlas.Fonts.Size : 0; }

void destroyView(View* view) {
    if (!view) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(view->context);
    // The backend frees its own texture, whatever the shared atlas holds.
    ImGui_ImplOpenGL2_Shutdown();
    ImGui::DestroyContext(view->context);
    ImGui::SetCurrentContext(previous == view->context ? nullptr : previous);
    delete view;
}

FrameResult measure(GLUI& gui, View& view, int width, int height) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(view.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    addFixedFontIfShown(gui, *view.fonts);
    io.DeltaTime = 1 / 1000.0f;
    ImGui::NewFrame();
    const Metrics m = frameMetrics(view);
    const float pad = static_cast<float>(windowPad());
    const Layout layout = layOut(gui.get_main_panel(), m, pad, pad);
    FrameResult r;
    r.width = contentWidth(layout, m);
    r.height = layout.height;
    ImGui::EndFrame();
    ImGui::SetCurrentContext(previous);
    return r;
}

namespace {

// The atlas is shared, each GL context has its own texture of it.
void useFontTexture(GLUI& gui, View& view) {
    ImGuiIO& io = ImGui::GetIO();
    addFixedFontIfShown(gui, *view.fonts);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(view.texture)));
    if (view.texture && view.textureBuild != view.fonts->build) ImGui_ImplOpenGL2_DestroyFontsTexture();
    ImGui_ImplOpenGL2_NewFrame();
    view.texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(io.Fonts->TexID));
    view.textureBuild = view.fonts->build;
}

}  // namespace

void prepareDrawing(GLUI& gui, View& view) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(view.context);
    useFontTexture(gui, view);
    // A pixel of the font's white, wholly transparent, drawn the way every
    // frame draws: the same state, so the same shaders.
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(0, 0), ImVec2(1, 1));
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    list.AddRectFilled(ImVec2(0, 0), ImVec2(1, 1), IM_COL32(0, 0, 0, 0));
    list.PopTextureID();
    list.PopClipRect();
    ImDrawList* lists[] = {&list};
    ImDrawData dd;
    dd.Valid = true;
    dd.CmdLists = lists;
    dd.CmdListsCount = 1;
    dd.TotalVtxCount = list.VtxBuffer.Size;
    dd.TotalIdxCount = list.IdxBuffer.Size;
    dd.DisplaySize = ImVec2(1, 1);
    dd.FramebufferScale = ImVec2(1, 1);
    ImGui_ImplOpenGL2_RenderDrawData(&dd);
    ImGui::SetCurrentContext(previous);
}

FrameResult drawFrame(GLUI& gui, View& view, std::deque<InputEvent>& queue, bool defocus, int width, int height,
                      std::vector<Action>& actions, Layout& layout) {
    ImGui::SetCurrentContext(view.context);
    ImGuiIO& io = ImGui::GetIO();
    unsigned long pressTime = drain(io, queue);
    io.DisplaySize = ImVec2(static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
    // Each context keeps its own clock; a shared one would give every
    // window but the first a zero time step.
    int now = glutGet(GLUT_ELAPSED_TIME);
    io.DeltaTime = (now > view.lastMs ? now - view.lastMs : 1) / 1000.0f;
    view.lastMs = now;

    useFontTexture(gui, view);
    ImGui::NewFrame();
    // A click in another GLUT window does not deactivate a field; losing
    // the window focus here does, and reports the deactivation this frame.
    if (defocus) ImGui::SetWindowFocus(nullptr);

    Metrics m = frameMetrics(view);
    const float pad = static_cast<float>(windowPad());
    layout = layOut(gui.get_main_panel(), m, pad, pad);

    // Content taller than the window scrolls it; content that fits is drawn
    // as it always was.
    const float tall = layout.height + 2 * pad;
    const bool scrolls = tall > io.DisplaySize.y;
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoTitleBar |
                             ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    if (scrolls)
        ImGui::SetNextWindowContentSize(ImVec2(0, tall - 2 * ImGui::GetStyle().WindowPadding.y));
    else
        flags |= ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("glui", nullptr, flags);
    if (scrolls) {
        layout.scroll = scrollOf(ImGui::GetCurrentWindow());
        for (auto* boxes : {&layout.boxes, &layout.tints})
            for (auto& entry : *boxes) entry.second.y -= layout.scroll.y;
    } else if (ImGui::GetScrollY() != 0) {
        ImGui::SetScrollY(0);  // from when it scrolled: it starts at the top next time
    }
    Painter painter(view, layout, actions, pressTime);
    painter.paint(gui.get_main_panel());
    ImGui::End();
    ImGui::Render();

    ImDrawData* dd = ImGui::GetDrawData();
    FrameResult r;
    r.hash = hashDrawData(dd);
    r.width = contentWidth(layout, m);
    r.height = layout.height;
    r.editing = painter.editing;
    r.heldBack = painter.dragChanged && !pressWaits(queue);
    // A frame that more queued input follows at once is never seen, nor one
    // held back, and one that shows what the window shows already is not
    // drawn again. At a new size the driver may still draw the first frame
    // into buffers of the old one, so there the second is drawn too.
    if (!queue.empty() || r.heldBack) return r;
    WindowState& s = *gui.state;
    // The driver sized the buffers of a new subwindow to it: a first frame
    // at the size it was made at needs no second.
    const bool asMade = s.swaps == 0 && width == s.madeWidth && height == s.madeHeight;
    if (width != s.shownWidth || height != s.shownHeight) s.swapsAtSize = asMade ? 1 : 0;
    if (r.hash == s.shownHash && s.swapsAtSize >= 2 && !s.mustShow) return r;
    s.shownHash = r.hash;
    s.shownWidth = width;
    s.shownHeight = height;
    s.swapsAtSize++;
    s.swaps++;
    s.mustShow = false;

    glViewport(0, 0, static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
    ImVec4 bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    glClearColor(bg.x, bg.y, bg.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(dd);
    glutSwapBuffers();
    return r;
}

}  // namespace glui_detail
