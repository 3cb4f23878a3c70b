// The matrix displays: their cells and the cells' texts.
#include <GL/glut.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "panels/internal.h"
#include "viewer/viewer.h"

// Turns column-major GL matrices into text, for a 4 by 4 grid of GLUI cells or as padded rows.
// Both routes take their text from matrixCellText, which clamps near-zero values before
// formatting, so an element reads the same in either. The grids are indexed row first, and
// buildMatrixDisplay must fill one before showMatrix or tintColumns uses it. In glMatrixOf, OpenGL
// itself computes a matrix, which is then read back.
std::string formatMatrixValue(float v) {
    // "%.2f" in any locale: to_chars always writes a point. Large enough for
    // the widest float (39 digits, sign, decimals).
    char text[64];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, static_cast<double>(v), std::chars_format::fixed, 2);
    std::string s(text, end.ptr);
    if (s.find('.') == std::string::npos) return s;  // inf, nan
    while (!s.empty() && s.back() == '0') s.pop_back();
    // 2.00 has lost its zeros and now loses its point, giving 2; 1.50 stopped at 1.5.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Both bounds are inclusive and -0 becomes 0; a NaN fails the comparisons and passes through.
float clampMatrixElement(float v) { return (v >= -MATRIX_EPSILON && v <= MATRIX_EPSILON) ? 0.0f : v; }

std::string matrixCellText(float v) { return formatMatrixValue(clampMatrixElement(v)); }

std::vector<std::string> matrixRows(const float m[16], std::size_t gap) {
    std::string cells[4][4];
    std::size_t widths[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) {
            cells[r][c] = matrixCellText(m[c * 4 + r]);
            widths[c] = std::max(widths[c], cells[r][c].size());
        }
    std::vector<std::string> rows;
    for (const auto& row : cells) {
        std::string text;
        // Right-aligns the column: with width 4 and gap 2, the cell 1.5 gets 3 spaces before it.
        for (int c = 0; c < 4; c++) text += std::string(widths[c] - row[c].size() + gap, ' ') + row[c];
        rows.push_back(text);
    }
    return rows;
}

void showMatrix(GLUI_StaticText* cells[4][4], const float m[16]) {
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            cells[r][c]->set_text(matrixCellText(m[c * 4 + r]).c_str());
            cells[r][c]->set_w(2);
        }
    }
}

void tintColumns(GLUI_StaticText* cells[4][4], bool tinted) {
    for (int c = 0; c < 4; c++) {
        const float* colour = c < 3 ? LOCAL_AXIS_COLOURS[c] : CURRENT_SOLID_COLOUR;
        for (int r = 0; r < 4; r++) cells[r][c]->set_tint(tinted ? colour : nullptr);
    }
}

GLUI_Panel* buildMatrixDisplay(GLUI_Panel* parent, const char* title, GLUI_StaticText* cells[4][4]) {
    GLUI_Panel* panel = transformationsPanel->add_panel_to_panel(parent, title, GLUI_PANEL_EMBOSSED);
    panel->set_alignment(GLUI_ALIGN_CENTER);
    panel->enable();
    for (int c = 0; c < 4; c++) {
        for (int r = 0; r < 4; r++) {
            GLUI_StaticText* cell = transformationsPanel->add_statictext_to_panel(panel, r == c ? "1" : "0");
            cells[r][c] = cell;
            cell->set_w(2);
            cell->set_alignment(GLUI_ALIGN_CENTER);
            cell->enable();
        }
        // GLUI stacks controls downwards, hence the column-first loops; no break follows the last
        // column.
        if (c < 3) transformationsPanel->add_column_to_panel(panel, 0);
    }
    return panel;
}

// The caller's modelview matrix is restored, but the matrix mode stays GL_MODELVIEW; calls must
// leave the stack depth as it was.
void glMatrixOf(const std::function<void()>& calls, float m[16]) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    calls();
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
}

void rotationMatrix(float angle, float x, float y, float z, float m[16]) {
    glMatrixOf([&] { glRotatef(angle, x, y, z); }, m);
}
