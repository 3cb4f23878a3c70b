// Where each control goes: a measuring pass (natural sizes, bottom-up) and
// a placing pass (positions and stretched widths, top-down). Columns split
// a panel side by side; everything else stacks downwards.
#include <algorithm>
#include <cstdint>

#include "glui/glui_internal.h"

namespace glui_detail {
namespace {

const float SPACING = 4;    // between stacked controls
const float PANEL_PAD = 8;  // inside a framed panel, left and right
const float PANEL_BOTTOM = 6;
const float LABEL_GAP = 4;    // between an edit field's label column and its box
const float COLUMN_GAP = 12;  // between columns without a bar
const float BAR_GAP = 17;     // between columns with a bar
const float BUTTON_WIDTH = 84;
const float FIELD_WIDTH = 60;  // smallest edit box
const float SEPARATOR_HEIGHT = 8;
const float LIST_WIDTH = 120;  // smallest list box

struct Size {
    float w = 0;
    float h = 0;
};

struct Column {
    std::vector<GLUI_Control*> items;
    GLUI_Column* splitter = nullptr;  // the column control before this one
    float w = 0;
    float h = 0;
    float labelWidth = 0;
};

class LayoutPass {
public:
    LayoutPass(const Metrics& m, Layout& out) : m(m), out(out) {}

    Size measure(GLUI_Control* c);
    void place(GLUI_Control* c, float x, float y, float w);
    // Shows fewer lines in the text boxes and lists (items for lines), as
    // evenly as can be, so that the content is `excess` pixels less tall;
    // false if none can shrink.
    bool shrinkTextBoxes(float excess);

private:
    Size measureTextBox(GLUI_TextBox* box);
    Size measureList(GLUI_List* list);
    // A list's items are its lines.
    float lineHeight(const GLUI_Control* box) const {
        if (dynamic_cast<const GLUI_List*>(box)) return m.itemHeight;
        return fixedWidth(box) ? m.fixedFontHeight : m.fontHeight;
    }
    float fontWidth(const GLUI_Control* box, const std::string& s) const {
        return fixedWidth(box) && m.fixedTextWidth ? m.fixedTextWidth(s) : text(s);
    }

    std::vector<Column> columnsOf(GLUI_Panel* p);
    Size measureColumns(GLUI_Panel* p);
    void placeColumns(GLUI_Panel* p, float x, float y, float w);
    float topOf(GLUI_Panel* p) const;
    bool framed(GLUI_Panel* p) const;
    bool stretches(GLUI_Control* c) const;
    float text(const std::string& s) const { return m.textWidth ? m.textWidth(s) : px(7.0f) * s.size(); }
    // Logical sizes, the program's widths included, in device pixels.
    float px(float v) const { return v * m.scale; }

    const Metrics& m;
    Layout& out;
    std::unordered_map<const GLUI_Control*, Size> natural;
    std::unordered_map<const GLUI_Panel*, std::vector<Column>> columns;
    // The lines each text box would show, and the most that it may.
    std::unordered_map<const GLUI_Control*, size_t> boxLines;
    size_t lineCap = SIZE_MAX;
};

Size LayoutPass::measureTextBox(GLUI_TextBox* box) {
    const ControlState& st = *box->state;
    Size s;
    // Its width never depends on the text, so that the window keeps its
    // width as the text changes; a scroll bar's width is kept for the
    // vertical bar, so that it does not change it either.
    const float inner = fontWidth(box, std::string(static_cast<size_t>(st.columns), '0'));
    s.w = inner + 2 * m.padding + m.scrollbar;
    const size_t all = st.lineStarts.empty() ? 1 : st.lineStarts.size();
    size_t shown = st.lines > 0 ? std::min(all, static_cast<size_t>(st.lines)) : all;
    boxLines[box] = shown;
    shown = std::min(shown, std::max(lineCap, std::min(shown, TEXT_BOX_MIN_LINES)));
    const float wide = m.boxTextWidth ? m.boxTextWidth(box) : fontWidth(box, boxLine(box, st.longestLine));
    // Room for a horizontal bar below the lines when the longest does not fit.
    const bool sideways = wide > inner;
    s.h = m.lineHeight - m.fontHeight + shown * lineHeight(box) + (sideways ? m.scrollbar : 0);
    return s;
}

Size LayoutPass::measureList(GLUI_List* list) {
    Size s;
    // As wide as the column, which it never widens: a wider item scrolls.
    s.w = px(LIST_WIDTH);
    // Room for three items even when it has fewer.
    size_t shown = std::max(static_cast<size_t>(list->get_item_count()), TEXT_BOX_MIN_LINES);
    boxLines[list] = shown;
    shown = std::min(shown, std::max(lineCap, TEXT_BOX_MIN_LINES));
    s.h = shown * m.itemHeight + 2 * m.listPadding;
    return s;
}

bool LayoutPass::shrinkTextBoxes(float excess) {
    // The lines taken away at a cap: each box down to the cap, but never
    // below its fewest.
    auto saved = [this](size_t cap) {
        float pixels = 0;
        for (const auto& [box, lines] : boxLines) {
            size_t fewest = std::min(lines, TEXT_BOX_MIN_LINES);
            size_t kept = std::max(fewest, std::min(lines, cap));
            pixels += (lines - kept) * lineHeight(box);
        }
        return pixels;
    };
    if (boxLines.empty() || saved(0) <= 0) return false;
    // The largest cap that saves enough; the smallest there is when none does.
    size_t low = 0, high = 0;
    for (const auto& entry : boxLines) high = std::max(high, entry.second);
    if (saved(0) < excess) {
        lineCap = 0;
        return true;
    }
    while (low < high) {
        size_t mid = low + (high - low + 1) / 2;
        if (saved(mid) >= excess)
            low = mid;
        else
            high = mid - 1;
    }
    lineCap = low;
    return true;
}

bool LayoutPass::framed(GLUI_Panel* p) const {
    return dynamic_cast<GLUI_RadioGroup*>(p) == nullptr && p->state->type != GLUI_PANEL_NONE;
}

float LayoutPass::topOf(GLUI_Panel* p) const {
    if (dynamic_cast<GLUI_Rollout*>(p)) return m.lineHeight + px(PANEL_BOTTOM);
    if (!framed(p)) return 0;
    return p->get_name().empty() ? px(PANEL_PAD) : m.fontHeight + px(SPACING);
}

bool LayoutPass::stretches(GLUI_Control* c) const {
    if (dynamic_cast<GLUI_Separator*>(c) || dynamic_cast<GLUI_TextBox*>(c)) return true;
    auto* p = dynamic_cast<GLUI_Panel*>(c);
    if (dynamic_cast<GLUI_List*>(c)) return true;
    return p && !dynamic_cast<GLUI_RadioGroup*>(p) && c->state->alignment == GLUI_ALIGN_LEFT;
}

std::vector<Column> LayoutPass::columnsOf(GLUI_Panel* p) {
    std::vector<Column> cols(1);
    for (GLUI_Control* c : p->state->items) {
        if (c->state->hidden) continue;
        if (auto* splitter = dynamic_cast<GLUI_Column*>(c)) {
            cols.emplace_back();
            cols.back().splitter = splitter;
        } else {
            cols.back().items.push_back(c);
        }
    }
    return cols;
}

Size LayoutPass::measureColumns(GLUI_Panel* p) {
    std::vector<Column> cols = columnsOf(p);
    Size total;
    for (size_t i = 0; i < cols.size(); ++i) {
        Column& col = cols[i];
        // Edit fields of one column share a label width, so their boxes line up.
        for (GLUI_Control* c : col.items)
            if (dynamic_cast<GLUI_EditText*>(c)) col.labelWidth = std::max(col.labelWidth, text(c->get_name()));
        for (GLUI_Control* c : col.items) {
            if (dynamic_cast<GLUI_EditText*>(c)) out.labelWidths[c] = col.labelWidth;
            Size s = measure(c);
            col.w = std::max(col.w, s.w);
            col.h += s.h + (col.h > 0 ? px(SPACING) : 0);
        }
        if (i > 0) total.w += col.splitter->state->bar ? px(BAR_GAP) : px(COLUMN_GAP);
        total.w += col.w;
        total.h = std::max(total.h, col.h);
    }
    columns[p] = cols;
    return total;
}

Size LayoutPass::measure(GLUI_Control* c) {
    Size s;
    const std::string& name = c->get_name();
    if (auto* roll = dynamic_cast<GLUI_Rollout*>(c)) {
        s.w = m.lineHeight + text(name) + 2 * m.padding;
        s.h = m.lineHeight;
        // Closed, the content takes no room at all, and is not even
        // measured: a long text in it costs nothing.
        Size inner = roll->state->open ? measureColumns(roll) : Size();
        if (inner.h > 0) {
            s.w = std::max(s.w, inner.w + 2 * px(PANEL_PAD));
            s.h = topOf(roll) + inner.h + px(PANEL_BOTTOM);
        }
    } else if (auto* panel = dynamic_cast<GLUI_Panel*>(c)) {
        Size inner = measureColumns(panel);
        if (framed(panel)) {
            float title = name.empty() ? 0 : text(name) + 2 * px(PANEL_PAD) + 2 * m.padding;
            s.w = std::max(inner.w + 2 * px(PANEL_PAD), title);
            s.h = topOf(panel) + inner.h + px(PANEL_BOTTOM);
        } else {
            s = inner;
        }
    } else if (auto* field = dynamic_cast<GLUI_EditText*>(c)) {
        float label = out.labelWidths[c];
        float labelPart = label > 0 ? label + px(LABEL_GAP) : 0;
        out.boxOffsets[c] = labelPart;
        float box = std::max(px(FIELD_WIDTH), text(field->get_text()) + 3 * m.padding);
        box = std::max(box, px(c->state->w) - labelPart);
        s.w = labelPart + box;
        s.h = m.lineHeight;
    } else if (dynamic_cast<GLUI_Button*>(c)) {
        float want = px(c->state->w > 0 ? c->state->w : BUTTON_WIDTH);
        s.w = std::max(want, text(name) + 4 * m.padding);
        s.h = m.lineHeight;
    } else if (dynamic_cast<GLUI_RadioButton*>(c)) {
        s.w = m.checkWidth + text(name);
        s.h = m.lineHeight;
    } else if (auto* st = dynamic_cast<GLUI_StaticText*>(c)) {
        const bool fixed = fixedWidth(st);
        s.w = fixed && m.fixedTextWidth ? m.fixedTextWidth(name) : text(name);
        // As tall as its lines, within the padding of one line.
        const float lines = 1.0f + static_cast<float>(std::count(name.begin(), name.end(), '\n'));
        s.h = m.lineHeight - m.fontHeight + lines * (fixed ? m.fixedFontHeight : m.fontHeight);
    } else if (auto* box = dynamic_cast<GLUI_TextBox*>(c)) {
        s = measureTextBox(box);
    } else if (dynamic_cast<GLUI_Separator*>(c)) {
        s.w = 1;
        s.h = px(SEPARATOR_HEIGHT);
    } else if (auto* list = dynamic_cast<GLUI_List*>(c)) {
        s = measureList(list);
    }
    s.w = std::max(s.w, px(c->state->w));
    natural[c] = s;
    return s;
}

void LayoutPass::placeColumns(GLUI_Panel* p, float x, float y, float w) {
    std::vector<Column>& cols = columns[p];
    float used = 0;
    for (size_t i = 0; i < cols.size(); ++i)
        used += cols[i].w + (i > 0 ? (cols[i].splitter->state->bar ? px(BAR_GAP) : px(COLUMN_GAP)) : 0);
    // A panel wider than its content gives the rest to its last column.
    cols.back().w += std::max(0.0f, w - used);
    float height = 0;
    for (const Column& col : cols) height = std::max(height, col.h);

    float cx = x;
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column& col = cols[i];
        if (i > 0) {
            float gap = col.splitter->state->bar ? px(BAR_GAP) : px(COLUMN_GAP);
            out.boxes[col.splitter] = Box{cx + gap / 2, y, 1, height};
            cx += gap;
        }
        float cy = y;
        for (GLUI_Control* c : col.items) {
            Size s = natural[c];
            float cw = stretches(c) ? col.w : s.w;
            float offset = 0;
            int align = c->state->alignment;
            if (align == GLUI_ALIGN_CENTER) offset = (col.w - cw) / 2;
            if (align == GLUI_ALIGN_RIGHT) offset = col.w - cw;
            place(c, cx + offset, cy, cw);
            cy += s.h + px(SPACING);
        }
        cx += col.w;
    }
}

void LayoutPass::place(GLUI_Control* c, float x, float y, float w) {
    Size s = natural[c];
    out.boxes[c] = Box{x, y, w, s.h};
    auto* panel = dynamic_cast<GLUI_Panel*>(c);
    if (!panel) return;
    auto* roll = dynamic_cast<GLUI_Rollout*>(c);
    if (roll && !roll->state->open) return;
    float pad = (roll || framed(panel)) ? px(PANEL_PAD) : 0;
    placeColumns(panel, x + pad, y + topOf(panel), w - 2 * pad);
}

}  // namespace

Layout layOut(GLUI_Panel* root, const Metrics& metrics, float x, float y) {
    Layout layout;
    LayoutPass pass(metrics, layout);
    layout.panelPad = PANEL_PAD * metrics.scale;
    Size s = pass.measure(root);
    if (metrics.room > 0 && s.h > metrics.room && pass.shrinkTextBoxes(s.h - metrics.room)) s = pass.measure(root);
    pass.place(root, x, y, s.w);
    layout.width = s.w;
    layout.height = s.h;
    return layout;
}

}  // namespace glui_detail
