// Where each control goes: a measuring pass (natural sizes, bottom-up) and
// a placing pass (positions and stretched widths, top-down). Columns split
// a panel side by side; everything else stacks downwards.
#include <algorithm>
#include <cstdint>

#include "glui/glui_internal.h"

namespace glui_detail {
namespace {

const float SPACING = 4;    // between stacked controls
const float TINT_PAD = 4;   // a tint's band beyond its column, left and right
const float PANEL_PAD = 8;  // inside a framed panel, left and right
const float PANEL_BOTTOM = 6;
const float LABEL_GAP = 4;    // between an edit field's label column and its box
const float COLUMN_GAP = 12;  // between columns without a bar
const float BAR_GAP = 17;     // between columns with a bar
const float BUTTON_WIDTH = 84;
const float FIELD_WIDTH = 60;  // smallest edit box
const float SEPARATOR_HEIGHT = 8;
const float LIST_WIDTH = 120;  // smallest list box

struct Column {
    std::vector<GLUI_Control*> items;
    GLUI_Control* splitter = nullptr;  // the column control before this one
    float w = 0;
    float h = 0;
    float labelWidth = 0;
};

// The lines that a text box or a list would show, and the height of one.
struct BoxLines {
    size_t lines = 0;
    float lineHeight = 0;
};

bool framed(const PanelState& p) { return p.type != GLUI_PANEL_NONE; }

}  // namespace

class LayoutPass {
public:
    LayoutPass(const Metrics& m, Layout& out) : m(m), out(out) {}

    Size measure(GLUI_Control* c);
    void place(GLUI_Control* c, float x, float y, float w);
    // Shows fewer lines in the text boxes and lists (items for lines), as
    // evenly as can be, so that the content is `excess` pixels less tall;
    // false if none can shrink.
    bool shrinkTextBoxes(float excess);

    // What the kinds' functions use.
    Size measureColumns(GLUI_Control* p);
    void placeColumns(GLUI_Control* p, float x, float y, float w);
    // Where a framed panel's content starts below its top.
    float panelTop(const PanelState& p) const {
        if (!framed(p)) return 0;
        return p.name.empty() ? px(PANEL_PAD) : m.fontHeight + px(SPACING);
    }
    float rolloutTop() const { return m.lineHeight + px(PANEL_BOTTOM); }
    float fontWidth(const TextState& t, const std::string& s) const {
        return fixedWidth(t) && m.fixedTextWidth ? m.fixedTextWidth(s) : text(s);
    }
    float text(const std::string& s) const { return m.textWidth ? m.textWidth(s) : px(7.0f) * s.size(); }
    // Logical sizes, the program's widths included, in device pixels.
    float px(float v) const { return v * m.scale; }

    const Metrics& m;
    Layout& out;
    std::unordered_map<const GLUI_Control*, BoxLines> boxLines;
    size_t lineCap = SIZE_MAX;

private:
    std::vector<Column> columnsOf(const PanelState& p);
    float gapBefore(const Column& col) const {
        return stateOf<ColumnState>(col.splitter).bar ? px(BAR_GAP) : px(COLUMN_GAP);
    }

    std::unordered_map<const GLUI_Control*, Size> natural;
    std::unordered_map<const GLUI_Control*, std::vector<Column>> columns;
};

Size measureTextBox(LayoutPass& pass, GLUI_Control* c) {
    const Metrics& m = pass.m;
    const TextBoxState& st = stateOf<TextBoxState>(c);
    Size s;
    // Its width never depends on the text, so that the window keeps its
    // width as the text changes; a scroll bar's width is kept for the
    // vertical bar, so that it does not change it either.
    const float inner = pass.fontWidth(st, std::string(static_cast<size_t>(st.columns), '0'));
    s.w = inner + 2 * m.padding + m.scrollbar;
    const size_t all = st.lineStarts.empty() ? 1 : st.lineStarts.size();
    size_t shown = st.lines > 0 ? std::min(all, static_cast<size_t>(st.lines)) : all;
    const float lineHeight = fixedWidth(st) ? m.fixedFontHeight : m.fontHeight;
    pass.boxLines[c] = BoxLines{shown, lineHeight};
    shown = std::min(shown, std::max(pass.lineCap, std::min(shown, TEXT_BOX_MIN_LINES)));
    const float wide = m.boxTextWidth ? m.boxTextWidth(c) : pass.fontWidth(st, boxLine(st, st.longestLine));
    // Room for a horizontal bar below the lines when the longest does not fit.
    const bool sideways = wide > inner;
    s.h = m.lineHeight - m.fontHeight + shown * lineHeight + (sideways ? m.scrollbar : 0);
    return s;
}

Size measureList(LayoutPass& pass, GLUI_Control* c) {
    const Metrics& m = pass.m;
    Size s;
    // As wide as the column, which it never widens: a wider item scrolls.
    s.w = pass.px(LIST_WIDTH);
    // Room for three items even when it has fewer.
    size_t shown = std::max(static_cast<size_t>(stateOf<ListState>(c).count()), TEXT_BOX_MIN_LINES);
    pass.boxLines[c] = BoxLines{shown, m.itemHeight};
    shown = std::min(shown, std::max(pass.lineCap, TEXT_BOX_MIN_LINES));
    s.h = shown * m.itemHeight + 2 * m.listPadding;
    return s;
}

bool LayoutPass::shrinkTextBoxes(float excess) {
    // The lines taken away at a cap: each box down to the cap, but never
    // below its fewest.
    auto saved = [this](size_t cap) {
        float pixels = 0;
        for (const auto& entry : boxLines) {
            const size_t lines = entry.second.lines;
            size_t fewest = std::min(lines, TEXT_BOX_MIN_LINES);
            size_t kept = std::max(fewest, std::min(lines, cap));
            pixels += (lines - kept) * entry.second.lineHeight;
        }
        return pixels;
    };
    if (boxLines.empty() || saved(0) <= 0) return false;
    // The largest cap that saves enough; the smallest there is when none does.
    size_t low = 0, high = 0;
    for (const auto& entry : boxLines) high = std::max(high, entry.second.lines);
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

std::vector<Column> LayoutPass::columnsOf(const PanelState& p) {
    std::vector<Column> cols(1);
    for (GLUI_Control* c : p.items) {
        if (c->state->hidden) continue;
        if (c->state->kind == Kind::Column) {
            cols.emplace_back();
            cols.back().splitter = c;
        } else {
            cols.back().items.push_back(c);
        }
    }
    return cols;
}

Size LayoutPass::measureColumns(GLUI_Control* p) {
    std::vector<Column> cols = columnsOf(stateOf<PanelState>(p));
    Size total;
    for (size_t i = 0; i < cols.size(); ++i) {
        Column& col = cols[i];
        // Edit fields of one column share a label width, so their boxes line up.
        for (GLUI_Control* c : col.items)
            if (c->state->kind == Kind::EditText) col.labelWidth = std::max(col.labelWidth, text(c->get_name()));
        for (GLUI_Control* c : col.items) {
            if (c->state->kind == Kind::EditText) out.labelWidths[c] = col.labelWidth;
            Size s = measure(c);
            col.w = std::max(col.w, s.w);
            col.h += s.h + (col.h > 0 ? px(SPACING) : 0);
        }
        if (i > 0) total.w += gapBefore(col);
        total.w += col.w;
        total.h = std::max(total.h, col.h);
    }
    columns[p] = cols;
    return total;
}

Size measureRollout(LayoutPass& pass, GLUI_Control* c) {
    const Metrics& m = pass.m;
    RolloutState& roll = stateOf<RolloutState>(c);
    Size s;
    s.w = m.lineHeight + pass.text(roll.name) + 2 * m.padding;
    s.h = m.lineHeight;
    // Closed, the content takes no room at all, and is not even
    // measured: a long text in it costs nothing.
    Size inner = roll.open ? pass.measureColumns(c) : Size();
    if (inner.h > 0) {
        s.w = std::max(s.w, inner.w + 2 * pass.px(PANEL_PAD));
        s.h = pass.rolloutTop() + inner.h + pass.px(PANEL_BOTTOM);
    }
    if (roll.keepWidth) {
        roll.keptWidth = roll.open ? std::max(roll.keptWidth, s.w) : 0;
        s.w = std::max(s.w, roll.keptWidth);
    }
    return s;
}

Size measurePanel(LayoutPass& pass, GLUI_Control* c) {
    const PanelState& panel = stateOf<PanelState>(c);
    Size inner = pass.measureColumns(c);
    if (!framed(panel)) return inner;
    const std::string& name = panel.name;
    float title = name.empty() ? 0 : pass.text(name) + 2 * pass.px(PANEL_PAD) + 2 * pass.m.padding;
    Size s;
    s.w = std::max(inner.w + 2 * pass.px(PANEL_PAD), title);
    s.h = pass.panelTop(panel) + inner.h + pass.px(PANEL_BOTTOM);
    return s;
}

Size measureField(LayoutPass& pass, GLUI_Control* c) {
    float label = pass.out.labelWidths[c];
    float labelPart = label > 0 ? label + pass.px(LABEL_GAP) : 0;
    pass.out.boxOffsets[c] = labelPart;
    float box = std::max(pass.px(FIELD_WIDTH), pass.text(stateOf<EditTextState>(c).text) + 3 * pass.m.padding);
    box = std::max(box, pass.px(c->state->w) - labelPart);
    return Size{labelPart + box, pass.m.lineHeight};
}

Size measureButton(LayoutPass& pass, GLUI_Control* c) {
    float want = pass.px(c->state->w > 0 ? c->state->w : BUTTON_WIDTH);
    return Size{std::max(want, pass.text(c->get_name()) + 4 * pass.m.padding), pass.m.lineHeight};
}

Size measureRadioButton(LayoutPass& pass, GLUI_Control* c) {
    return Size{pass.m.checkWidth + pass.text(c->get_name()), pass.m.lineHeight};
}

Size measureStaticText(LayoutPass& pass, GLUI_Control* c) {
    const Metrics& m = pass.m;
    const std::string& name = c->get_name();
    const bool fixed = fixedWidth(stateOf<TextState>(c));
    Size s;
    s.w = fixed && m.fixedTextWidth ? m.fixedTextWidth(name) : pass.text(name);
    // As tall as its lines, within the padding of one line.
    const float lines = 1.0f + static_cast<float>(std::count(name.begin(), name.end(), '\n'));
    s.h = m.lineHeight - m.fontHeight + lines * (fixed ? m.fixedFontHeight : m.fontHeight);
    return s;
}

Size measureSeparator(LayoutPass& pass, GLUI_Control*) { return Size{1, pass.px(SEPARATOR_HEIGHT)}; }

// A column control splits its panel and is placed by it, never measured.
Size measureColumn(LayoutPass&, GLUI_Control*) { return Size(); }

Size LayoutPass::measure(GLUI_Control* c) {
    Size s = rowOf(c).measure(*this, c);
    s.w = std::max(s.w, px(c->state->w));
    natural[c] = s;
    return s;
}

void LayoutPass::placeColumns(GLUI_Control* p, float x, float y, float w) {
    std::vector<Column>& cols = columns[p];
    float used = 0;
    for (size_t i = 0; i < cols.size(); ++i) used += cols[i].w + (i > 0 ? gapBefore(cols[i]) : 0);
    // A panel wider than its content gives the rest to its last column.
    cols.back().w += std::max(0.0f, w - used);
    float height = 0;
    for (const Column& col : cols) height = std::max(height, col.h);

    float cx = x;
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column& col = cols[i];
        if (i > 0) {
            float gap = gapBefore(col);
            out.boxes[col.splitter] = Box{cx + gap / 2, y, 1, height};
            cx += gap;
        }
        float cy = y;
        for (GLUI_Control* c : col.items) {
            Size s = natural[c];
            const Stretch stretch = rowOf(c).stretch;
            const int align = c->state->alignment;
            const bool stretches =
                stretch == Stretch::Always || (stretch == Stretch::WhenLeftAligned && align == GLUI_ALIGN_LEFT);
            float cw = stretches ? col.w : s.w;
            float offset = 0;
            if (align == GLUI_ALIGN_CENTER) offset = (col.w - cw) / 2;
            if (align == GLUI_ALIGN_RIGHT) offset = col.w - cw;
            place(c, cx + offset, cy, cw);
            if (c->state->kind == Kind::StaticText && stateOf<TextState>(c).tinted)
                out.tints[c] =
                    Box{cx - px(TINT_PAD), cy - px(SPACING) / 2, col.w + 2 * px(TINT_PAD), s.h + px(SPACING)};
            cy += s.h + px(SPACING);
        }
        cx += col.w;
    }
}

void placePanel(LayoutPass& pass, GLUI_Control* c, const Box& b) {
    const PanelState& panel = stateOf<PanelState>(c);
    const float pad = framed(panel) ? pass.px(PANEL_PAD) : 0;
    pass.placeColumns(c, b.x + pad, b.y + pass.panelTop(panel), b.w - 2 * pad);
}

void placeRollout(LayoutPass& pass, GLUI_Control* c, const Box& b) {
    if (!stateOf<PanelState>(c).open) return;
    const float pad = pass.px(PANEL_PAD);
    pass.placeColumns(c, b.x + pad, b.y + pass.rolloutTop(), b.w - 2 * pad);
}

void LayoutPass::place(GLUI_Control* c, float x, float y, float w) {
    const Box b{x, y, w, natural[c].h};
    out.boxes[c] = b;
    if (auto placeInside = rowOf(c).place) placeInside(*this, c, b);
}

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
