// The reading under Composed while the guides are on: how long and how
// square the current solid's own axes are, whether its matrix mirrors or
// flattens it, and the rotation inside it as axis and angle, quaternion and
// Euler angles in an order the student picks.
#include <GL/glut.h>

#include <cmath>
#include <string>

#include "panels/internal.h"
#include "reading/reading.h"
#include "viewer/viewer.h"

GLUI_Panel* readoutPanel = nullptr;
GLUI_StaticText* axesReadout = nullptr;
GLUI_StaticText* rotationReadout = nullptr;
GLUI_RadioGroup* eulerOrderGroup = nullptr;
GLUI_StaticText* eulerReadout = nullptr;
int eulerOrder = EULER_XYZ;

namespace {

const char* const AXIS_NAMES[3] = {"x'", "y'", "z'"};
const char* const PAIR_NAMES[3] = {"x'y'", "y'z'", "z'x'"};
const char* const WORLD_AXIS_NAMES[3] = {"X", "Y", "Z"};

// As the cells write it, but a residue that would read "-0" reads 0.
std::string number(double v) { return formatMatrixValue(std::fabs(v) < 0.005 ? 0.0f : static_cast<float>(v)); }

std::string numbers(const double* v, int n) {
    std::string s = "(";
    for (int i = 0; i < n; i++) s += (i ? ", " : "") + number(v[i]);
    return s + ")";
}

std::string padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Only while it is shown: what Composed shows, read.
void refreshReadout(unsigned) {
    if (!readoutPanel->is_visible()) return;
    const ReadoutText text = readoutText(readMatrix(composedOfCurrent(), eulerOrder));
    axesReadout->set_text(text.axes.c_str());
    rotationReadout->set_text(text.rotation.c_str());
    eulerReadout->set_text(text.euler.c_str());
}

void readoutCallback(int) {
    refreshReadout(0);
    matricesRollout->set_w(2);
}

}  // namespace

ReadoutText readoutText(const MatrixReading& r) {
    ReadoutText t;
    // A table, in the fixed-width font: each axis's length beside the angle
    // it makes with the next.
    std::string lengths[3];
    std::size_t width = 6;  // "length"
    for (int i = 0; i < 3; i++) {
        lengths[i] = number(r.lengths[i]);
        if (lengths[i].size() > width) width = lengths[i].size();
    }
    t.axes = "   " + padded("length", width) + "  angle";
    for (int i = 0; i < 3; i++) {
        const std::string angle = r.hasAngle[i] ? number(r.angles[i]) : "-";
        t.axes += "\n" + padded(AXIS_NAMES[i], 3) + padded(lengths[i], width) + "  " + PAIR_NAMES[i] + " " + angle;
    }
    if (r.sheared) t.axes += "\nsheared: not all at 90";
    t.axes += "\ndeterminant " + number(r.determinant);
    if (r.mirrored) t.axes += ": mirrored";
    if (r.flat) t.axes += ": flat";

    if (!r.rotation) {
        t.rotation = r.sheared ? "no rotation: sheared" : "no rotation: an axis\nhas no length";
        return t;
    }
    const std::string turn = r.hasAxis ? "turn " + number(r.angle) + " about\n" + numbers(r.axis, 3) : "no turn";
    t.rotation = r.flipped >= 0 ? "mirror " + std::string(AXIS_NAMES[r.flipped]) + ", then\n" + turn : turn;
    t.rotation += "\nquaternion (w, x, y, z)\n" + numbers(r.quaternion, 4);
    int axes[3];
    eulerAxes(r.eulerOrder, axes);
    for (int n = 0; n < 3; n++)
        t.euler += (n ? ", " : "") + std::string(WORLD_AXIS_NAMES[axes[n]]) + " " + number(r.euler[n]);
    if (r.gimbalLock) t.euler += "\ngimbal lock";
    return t;
}

void buildReadout(GLUI_Panel* parent) {
    readoutPanel = transformationsPanel->add_panel_to_panel(parent, "Reading", GLUI_PANEL_EMBOSSED);
    axesReadout = transformationsPanel->add_statictext_to_panel(readoutPanel, "");
    rotationReadout = transformationsPanel->add_statictext_to_panel(readoutPanel, "");
    for (GLUI_StaticText* text : {axesReadout, rotationReadout}) text->set_font(GLUT_BITMAP_8_BY_13);
    transformationsPanel->add_statictext_to_panel(readoutPanel, "Euler angles, in the order");
    eulerOrderGroup =
        transformationsPanel->add_radiogroup_to_panel(readoutPanel, &eulerOrder, ID_EULER_ORDER, readoutCallback);
    for (int order = 0; order < EULER_ORDER_COUNT; order++) {
        // Three columns, one for each first axis.
        if (order > 0 && order % 2 == 0) transformationsPanel->add_column_to_panel(eulerOrderGroup, 0);
        transformationsPanel->add_radiobutton_to_group(eulerOrderGroup, eulerOrderName(order));
    }
    eulerReadout = transformationsPanel->add_statictext_to_panel(readoutPanel, "");
    eulerReadout->set_font(GLUT_BITMAP_8_BY_13);
    // Drawn normally while the rest is greyed, as the matrices are.
    readoutPanel->enable();
    readoutPanel->set_visible(false);
    followScene(SCENE_EDITED, refreshReadout);
}

void showReadoutForGuides() {
    readoutPanel->set_visible(showGuides != 0);
    refreshReadout(0);
}
