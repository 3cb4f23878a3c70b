// The guides: world axes with arrowheads, letters and dashed negative
// halves, lettered local axes in their own tints, the "New" rotation's axis,
// the trail of a Do, and the views of keys 1, 3 and 7.
#include <cmath>
#include <string>
#include <vector>

#include "back_buffer.h"
#include "window_fixture.h"

namespace {

Rgb rgbOf(const float c[3]) {
    return {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255))};
}

bool is(Rgb c, const float colour[3]) {
    const Rgb w = rgbOf(colour);
    return std::abs(c.r - w.r) <= 1 && std::abs(c.g - w.g) <= 1 && std::abs(c.b - w.b) <= 1;
}

// Ink of a label in that colour, blended over the background by the
// glyph's coverage.
bool inkOf(Rgb c, const float colour[3]) {
    const double k[3] = {colour[0] * 255, colour[1] * 255, colour[2] * 255};
    const double a = (c.r * k[0] + c.g * k[1] + c.b * k[2]) / (k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
    if (a < 0.5) return false;
    return std::abs(c.r - a * k[0]) < 40 && std::abs(c.g - a * k[1]) < 40 && std::abs(c.b - a * k[2]) < 40;
}

// A shape of pixels, rows from the bottom.
struct Shape {
    int w = 0, h = 0;
    std::vector<bool> on;
    int count() const { return int(std::count(on.begin(), on.end(), true)); }
};

class Guides : public InWindow {
protected:
    static void guidesOn() {
        glutSetWindow(mainWindow);
        menuCallback(MENU_GUIDES_ON);
        ASSERT_EQ(showGuides, 1);
    }

    static void chooseType(int button) {
        glutSetWindow(mainWindow);
        transformType = button;
        transformationsCallback(ID_TRANSFORM_TYPE);
    }

    // The fields as a commit of each leaves them.
    static void axisFields(float x, float y, float z, float a = 90) {
        glutSetWindow(mainWindow);
        txField->set_float_val(x);
        tyField->set_float_val(y);
        tzField->set_float_val(z);
        angleField->set_float_val(a);
        refreshNewMatrix(ID_ANGLE);
    }

    static void startDo() {
        glutSetWindow(mainWindow);
        transformationsCallback(ID_DO);
    }

    static bool finishes() {
        return support::stepUntil([] { return !animationRunning(); });
    }

    static std::vector<unsigned char> frame() {
        drawFrame();
        return backBuffer();
    }

    static int countOf(const std::vector<unsigned char>& px, const float colour[3]) {
        int n = 0;
        for (size_t i = 0; i + 2 < px.size(); i += 3)
            if (is({px[i], px[i + 1], px[i + 2]}, colour)) n++;
        return n;
    }

    static bool colourNear(double x, double y, double z, const float colour[3]) {
        return near(x, y, z, [colour](Rgb c) { return is(c, colour); });
    }

    // The shape of a text as the program writes its labels, drawn alone.
    static Shape shapeOf(const std::string& text) {
        float w = 0, h = 0;
        labelFont.size(text.c_str(), w, h);
        Shape s;
        s.w = int(w) + 4;
        s.h = int(h) + 4;
        glutSetWindow(mainWindow);
        glClear(GL_COLOR_BUFFER_BIT);
        const float white[3] = {1, 1, 1};
        labelFont.draw(text.c_str(), 2, 2, white);
        glFinish();
        std::vector<unsigned char> px(size_t(s.w) * s.h * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        for (size_t i = 0; i < px.size(); i += 3) s.on.push_back(px[i] >= 128);
        return s;
    }

    // Which of the texts is written in `colour` within `reach` pixels of the
    // window point p in the last frame: the one whose shape matches that
    // colour's pixels best, "" when none matches well. The frame is drawn
    // again after.
    static std::string readNear(Pixel p, const float colour[3], const std::vector<std::string>& texts, int reach = 40) {
        const int side = 2 * reach + 40;
        const int x0 = p.x - side / 2, y0 = p.y - side / 2;
        std::vector<bool> ink(size_t(side) * side);
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) ink[size_t(y) * side + x] = inkOf(pixel({x0 + x, y0 + y}), colour);
        std::string best;
        double bestScore = 0.7;
        for (const std::string& text : texts) {
            const Shape s = shapeOf(text);
            EXPECT_GT(s.count(), 4) << "\"" << text << "\" is written as nothing";
            for (int oy = 0; oy + s.h <= side; oy++) {
                for (int ox = 0; ox + s.w <= side; ox++) {
                    int both = 0, either = 0;
                    for (int y = 0; y < s.h; y++) {
                        for (int x = 0; x < s.w; x++) {
                            const bool a = s.on[size_t(y) * s.w + x], b = ink[size_t(oy + y) * side + ox + x];
                            both += a && b;
                            either += a || b;
                        }
                    }
                    const double score = either ? double(both) / either : 0;
                    if (score > bestScore) bestScore = score, best = text;
                }
            }
        }
        drawFrame();
        return best;
    }

    static Pixel tipOf(int axis, float along) {
        double p[3] = {0, 0, 0};
        p[axis] = along;
        return project(p[0], p[1], p[2]);
    }
};

const std::vector<std::string> LETTERS = {"X", "Y", "Z", "x'", "y'", "z'"};

TEST_F(Guides, NoGivesTheOldFrameByteForByteAndTheOldPanel) {
    // Everything the guides would add: local axes, Rotate with an axis, a
    // trail, at start-up's No.
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(TRANSLATE, 2, 0, 1, 0);
    enableTransformationsPanel();
    const GLUI_Control* doControl = glui_testing::find(transformationsPanel, "Do");
    ASSERT_NE(doControl, nullptr);
    chooseType(ROTATE_BUTTON);
    axisFields(1, 1, 0);
    ASSERT_TRUE(glui_testing::settle());
    glui_testing::redraw(transformationsPanel);
    const glui_testing::Rect doAtStart = glui_testing::rect(doControl);
    startDo();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(atStartUp().showGuides, 0) << "No at start-up";
    EXPECT_FALSE(axisText->is_visible());
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_EQ(glui_testing::rect(doControl).y, doAtStart.y) << "the panel changed";

    const std::vector<unsigned char> old = plainFrame(true);
    EXPECT_TRUE(frame() == old) << "No draws more than before";
    guidesOn();
    EXPECT_TRUE(axisText->is_visible());
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_GT(glui_testing::rect(doControl).y, doAtStart.y) << "no room for the axis";
    EXPECT_FALSE(frame() == old);
    for (int mode : {GL_LINE, GL_FILL}) {
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        menuCallback(MENU_GUIDES_OFF);
        const std::vector<unsigned char> before = plainFrame(true);
        menuCallback(MENU_GUIDES_ON);
        frame();
        menuCallback(MENU_GUIDES_OFF);
        EXPECT_TRUE(frame() == before) << "the guides left GL state behind, polygon mode " << mode;
    }
    EXPECT_FALSE(axisText->is_visible());
    ASSERT_TRUE(glui_testing::settle());
    EXPECT_EQ(glui_testing::rect(doControl).y, doAtStart.y) << "the panel did not come back";
}

// The colour that the guides leave is followed by the material, so that the
// floor's glColor of the next frame takes effect.
TEST_F(Guides, FloorStaysGreyFromFrameToFrame) {
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    for (bool solid : {false, true}) {
        if (solid) scene.createPrimitive(CUBE, 1, 0, 0, 0);
        drawFrame();
        const Rgb before = at(3, 0, 2);
        ASSERT_TRUE(before.grey()) << before;
        guidesOn();
        for (int i = 0; i < 3; i++) {
            drawFrame();
            const Rgb now = at(3, 0, 2);
            EXPECT_TRUE(now.r == before.r && now.g == before.g && now.b == before.b)
                << at(3, 0, 2) << " frame " << i << (solid ? " with a solid" : "");
        }
        menuCallback(MENU_GUIDES_OFF);
    }
}

TEST_F(Guides, WorldAxesHaveArrowheadsLettersAndDashedNegativeHalves) {
    showFloor = 0;
    guidesOn();
    drawFrame();
    const float along = GUIDE_AXIS_LENGTH;
    for (int axis = 0; axis < 3; axis++) {
        SCOPED_TRACE(::testing::Message() << "axis " << axis);
        const float* colour = AXIS_COLOURS[axis];
        double end[3] = {0, 0, 0}, head[3] = {0, 0, 0};
        end[axis] = along;
        head[axis] = along + 0.05;
        EXPECT_TRUE(is(at(end[0], end[1], end[2]), colour)) << at(end[0], end[1], end[2]);
        // The head is wider than the line: beside its base, across the
        // axis on screen, it is there, and beside the line it is not.
        const Pixel o = project(0, 0, 0), e = project(end[0], end[1], end[2]);
        const double dx = e.x - o.x, dy = e.y - o.y, length = std::hypot(dx, dy);
        if (length > 20) {
            const int ax = int(std::lround(-dy / length * 5)), ay = int(std::lround(dx / length * 5));
            const Pixel h = project(head[0], head[1], head[2]);
            EXPECT_TRUE(is(pixel({h.x + ax, h.y + ay}), colour) && is(pixel({h.x - ax, h.y - ay}), colour));
            const Pixel m = tipOf(axis, along / 2);
            EXPECT_FALSE(is(pixel({m.x + ax, m.y + ay}), colour));
        }
        // Solid on the positive half, dashed on the negative one: dashes of
        // 0.3 every 0.5, a gap of 0.2 before each.
        int dashes = 0, gaps = 0, solid = 0;
        for (int k = 1; k < 9; k++) {
            const Pixel dash = tipOf(axis, -(k * 0.5f + 0.35f)), gap = tipOf(axis, -(k * 0.5f + 0.1f));
            const Pixel plus = tipOf(axis, k * 0.5f + 0.1f);
            dashes += is(pixel(dash), colour);
            gaps += is(pixel(gap), colour);
            solid += is(pixel(plus), colour);
        }
        EXPECT_EQ(solid, 8);
        EXPECT_GE(dashes, 7);
        EXPECT_EQ(gaps, 0);
        // Nothing beyond the arrowhead.
        EXPECT_FALSE(
            colourNear(axis == 0 ? along + 1.2 : 0, axis == 1 ? along + 1.2 : 0, axis == 2 ? along + 1.2 : 0, colour));
    }
    drawFrame();
    const char* names[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; axis++)
        EXPECT_EQ(readNear(tipOf(axis, along + 0.6f), AXIS_COLOURS[axis], LETTERS), names[axis]) << "axis " << axis;
    // Show axis No takes the letters too.
    showAxis = 0;
    drawFrame();
    EXPECT_EQ(readNear(tipOf(0, along + 0.6f), AXIS_COLOURS[0], LETTERS), "");
}

TEST_F(Guides, LocalAxesInTheirOwnTintsAndLetteredAlsoAtTheIdentity) {
    showFloor = 0;
    scene.createPrimitive(SPHERE, 0.3f, 8, 8, 0);
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    drawFrame();
    EXPECT_TRUE(is(at(1, 0, 0), AXIS_COLOURS[0])) << "No: the world's colours, as before";
    guidesOn();
    drawFrame();
    const char* names[3] = {"x'", "y'", "z'"};
    for (int axis = 0; axis < 3; axis++) {
        SCOPED_TRACE(::testing::Message() << "axis " << axis);
        const Pixel local = tipOf(axis, 1.5f), world = tipOf(axis, 3.5f);
        EXPECT_TRUE(is(pixel(local), LOCAL_AXIS_COLOURS[axis])) << pixel(local);
        EXPECT_TRUE(is(pixel(world), AXIS_COLOURS[axis])) << pixel(world);
        EXPECT_EQ(readNear(tipOf(axis, 2), LOCAL_AXIS_COLOURS[axis], LETTERS, 25), names[axis]);
    }
    // They follow the solid.
    scene.addTransformation(TRANSLATE, -2, 1, 0, 0);
    drawFrame();
    EXPECT_EQ(readNear(project(0, 1, 0), LOCAL_AXIS_COLOURS[0], LETTERS, 25), "x'");
}

// Where each label was written in the frames since the last clear, as the
// real font writes it.
struct WrittenLabel {
    std::string text;
    float x, y, w, h;
};
std::vector<WrittenLabel> written;
void (*realDraw)(const char*, float, float, const float*) = nullptr;
void recordLabel(const char* text, float x, float y, const float rgb[3]) {
    float w = 0, h = 0;
    labelFont.size(text, w, h);
    if (rgb[0] + rgb[1] + rgb[2] > 0) written.push_back({text, x, y, w, h});  // not its shadow
    realDraw(text, x, y, rgb);
}

// Where a panel lies as GLUT says, not as the layer keeps it.
void panelSpan(const GLUI* panel, int& left, int& right) {
    const int current = glutGetWindow();
    glutSetWindow(panel->get_glut_window_id());
    left = glutGet(GLUT_WINDOW_X);
    right = left + glutGet(GLUT_WINDOW_WIDTH);
    glutSetWindow(current);
}

TEST_F(Guides, LettersStayBetweenThePanelsAsTheyWiden) {
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    guidesOn();
    realDraw = labelFont.draw;
    labelFont.draw = recordLabel;
    // The last frame's letters, all clear of both panels where they lie now.
    int left = 0, right = 0;
    auto between = [&] {
        int l, r;
        panelSpan(transformationsPanel, l, left);
        panelSpan(primitivesPanel, right, r);
        bool inside = written.size() >= 6;
        for (size_t i = inside ? written.size() - 6 : 0; i < written.size(); i++)
            inside = inside && written[i].x >= left && written[i].x + written[i].w <= right;
        return inside;
    };
    // A solid whose own axes start just right of the left panel, and X's
    // letter beside its arrowhead, just left of the right panel.
    drawFrame();
    between();
    float along = 0;
    while (project(along, 0, 0).x > left + 20 && along > -50) along -= 0.1f;
    scene.createPrimitive(SPHERE, 0.1f, 8, 8, 0);
    scene.addTransformation(TRANSLATE, along, 0, 0, 0);
    enableTransformationsPanel();
    ASSERT_TRUE(glui_testing::settle());
    drawFrame();
    ASSERT_TRUE(between()) << "the letters start under a panel";
    const Pixel x = tipOf(0, GUIDE_AXIS_LENGTH + 0.6f), local = project(along, 0, 0);
    // Each panel widens over a letter as a rollout opens; in the next frame
    // every letter is clear of both panels. (That the frame comes by itself
    // is seen on a screen of its own: viewer.e2e.reading. Here other tests'
    // windows may cover this one, and GLUT draws no covered window.)
    const struct {
        GLUI* panel;
        const char* rollout;
    } openings[] = {{transformationsPanel, "Code"}, {primitivesPanel, "Exercise"}};
    for (const auto& o : openings) {
        const int leftBefore = left, rightBefore = right;
        ASSERT_TRUE(glui_testing::click(glui_testing::find(o.panel, o.rollout)));
        EXPECT_TRUE(support::stepUntil([&] {
            between();
            return left > leftBefore || right < rightBefore;
        })) << o.rollout
            << " widened no panel";
        written.clear();
        drawFrame();
        EXPECT_TRUE(between()) << o.rollout << ": letters under a panel, room " << left << " to " << right;
    }
    labelFont.draw = realDraw;
    EXPECT_GT(left, local.x) << "the left panel never came over the solid's axes";
    EXPECT_LT(right, x.x) << "the right panel never came over X's letter";
    std::string texts;
    for (size_t i = written.size() >= 6 ? written.size() - 6 : 0; i < written.size(); i++) {
        texts += written[i].text + " ";
        EXPECT_TRUE(written[i].y >= 0 && written[i].y + written[i].h <= glutGet(GLUT_WINDOW_HEIGHT)) << written[i].text;
    }
    EXPECT_EQ(texts, "X Y Z x' y' z' ");
}

TEST_F(Guides, LocalAxesHaveATickAtOneUnitWhereTheColumnEnds) {
    showFloor = showAxis = 0;
    scene.createPrimitive(SPHERE, 0.1f, 8, 8, 0);
    scene.addTransformation(SCALE, 3, 3, 3, 0);
    glutSetWindow(mainWindow);
    menuCallback(MENU_LOCAL_AXES_ON);
    guidesOn();
    drawFrame();
    for (int axis = 0; axis < 3; axis++) {
        SCOPED_TRACE(::testing::Message() << "axis " << axis);
        // Across the axis, towards the next one, in the solid's units times 3.
        double tick[3] = {0, 0, 0}, past[3] = {0, 0, 0};
        const int across = (axis + 1) % 3;
        tick[axis] = 3, tick[across] = 3 * LOCAL_TICK * 0.7;
        past[axis] = 4.5, past[across] = tick[across];
        EXPECT_TRUE(is(at(tick[0], tick[1], tick[2]), LOCAL_AXIS_COLOURS[axis])) << at(tick[0], tick[1], tick[2]);
        EXPECT_FALSE(is(at(past[0], past[1], past[2]), LOCAL_AXIS_COLOURS[axis])) << "a tick at 1.5 too";
    }
}

TEST_F(Guides, RotationAxisIsTheFieldsAxisNormalisedThroughTheOrigin) {
    showFloor = showAxis = 0;
    guidesOn();
    const float* orange = ROTATION_AXIS_COLOUR;
    // Translate chosen, then no solid: no axis.
    EXPECT_EQ(countOf(frame(), orange), 0);
    EXPECT_FALSE(axisText->is_visible());
    chooseType(ROTATE_BUTTON);
    axisFields(2, 2, 0);
    EXPECT_EQ(countOf(frame(), orange), 0) << "drawn without a solid";
    EXPECT_EQ(axisText->get_text(), "axis (0.71, 0.71, 0)");
    EXPECT_TRUE(axisText->is_visible());

    scene.createPrimitive(SPHERE, 0.5f, 12, 12, 0);
    scene.addTransformation(TRANSLATE, 0, 0, -4, 0);
    drawFrame();
    const double n = std::sqrt(0.5);
    for (double t : {-5.5, -3.0, 1.5, 3.5, 5.0}) EXPECT_TRUE(colourNear(t * n, t * n, 0, orange)) << "at " << t;
    // Nowhere else.
    EXPECT_FALSE(colourNear(0.5, -0.5, 0, orange));
    EXPECT_TRUE(colourNear(ROTATION_AXIS_LENGTH * n + 0.1, ROTATION_AXIS_LENGTH * n + 0.1, 0, orange))
        << "no arrowhead";
    EXPECT_FALSE(colourNear(7.5 * n, 7.5 * n, 0, orange));

    // The sense: counterclockwise seen from the positive end, a circle of
    // 0.5 about the axis at 4.5, open at the start of its last quarter.
    int onCircle = 0;
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double a = degrees * M_PI / 180;
        // Any basis across the axis: the circle is round.
        const double p[3] = {4.5 * n + 0.5 * std::sin(a) * n, 4.5 * n - 0.5 * std::sin(a) * n, 0.5 * std::cos(a)};
        onCircle += colourNear(p[0], p[1], p[2], orange);
    }
    EXPECT_GE(onCircle, 8) << "no curved arrow";

    for (const auto& c : std::vector<std::pair<std::vector<float>, std::string>>{
             {{0, 0, 0}, "no axis"},
             {{0, 0, 3}, "axis (0, 0, 1)"},
             {{-1, 0, 0}, "axis (-1, 0, 0)"},
             {{1, 2, 2}, "axis (0.33, 0.67, 0.67)"},
             {{1e-5f, 1e-5f, 0}, "no axis"},  // too short for GL to turn about
         }) {
        axisFields(c.first[0], c.first[1], c.first[2]);
        EXPECT_EQ(axisText->get_text(), c.second);
        if (c.second == "no axis") {
            EXPECT_EQ(countOf(frame(), orange), 0) << c.second;
            EXPECT_FALSE(guideInput.rotationAxis);
        }
    }
    axisFields(0, 1, 0);
    EXPECT_GT(countOf(frame(), orange), 0);
    chooseType(SCALE_BUTTON);
    EXPECT_EQ(countOf(frame(), orange), 0) << "drawn while Scale is chosen";
    EXPECT_FALSE(axisText->is_visible());
}

// Seen from the positive end of the axis, the curved arrow's head points
// counterclockwise: past the head, counterclockwise, the circle is open;
// behind it the arc runs on.
TEST_F(Guides, CurvedArrowPointsTheWayAPositiveAngleTurns) {
    showFloor = showAxis = 0;
    guidesOn();
    chooseType(ROTATE_BUTTON);
    scene.createPrimitive(SPHERE, 0.5f, 12, 12, 0);
    scene.addTransformation(TRANSLATE, 0, 0, -4, 0);
    const float* orange = ROTATION_AXIS_COLOUR;
    // The axes, their own angles counterclockwise from their positive ends
    // (a x b = n), and the view key that looks from that end.
    struct Axis {
        float n[3];
        double a[3], b[3];
        unsigned char key;
    };
    for (const Axis& axis : {Axis{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, '1'}, Axis{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, '3'},
                             Axis{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, '7'}}) {
        axisFields(axis.n[0], axis.n[1], axis.n[2]);
        pressKey(axis.key, 0);
        drawFrame();
        const auto at = [&](double degrees, double r, bool& orangeThere) {
            const double t = degrees * M_PI / 180, c = r * std::cos(t), s = r * std::sin(t);
            double p[3];
            for (int i = 0; i < 3; i++) p[i] = 4.5 * axis.n[i] + c * axis.a[i] + s * axis.b[i];
            orangeThere = colourNear(p[0], p[1], p[2], orange);
        };
        // The head is the one place wider than the circle's line; looked for
        // from a place without it, wherever it lies.
        bool heads[72];
        for (int k = 0; k < 72; k++) at(5 * k, 0.62, heads[k]);
        int from = 0;
        while (from < 72 && heads[from]) from++;
        double first = -1, last = -1;
        for (int k = from; k < from + 72; k++) {
            if (!heads[k % 72]) continue;
            if (first < 0) first = 5 * k;
            last = 5 * k;
        }
        const std::string what =
            "axis " + std::to_string(axis.n[0]) + " " + std::to_string(axis.n[1]) + " " + std::to_string(axis.n[2]);
        ASSERT_GE(first, 0) << what << ": no head";
        ASSERT_LT(last - first, 60) << what << ": the head is not in one place: " << first << " to " << last;
        const double head = (first + last) / 2;
        for (double ahead : {55, 70}) {
            bool line = true;
            at(head + ahead, 0.5, line);
            EXPECT_FALSE(line) << what << ": the circle is closed " << ahead << " degrees past the head";
        }
        for (double behind : {45, 90, 135, 180}) {
            bool line = false;
            at(head - behind, 0.5, line);
            EXPECT_TRUE(line) << what << ": no arc " << behind << " degrees behind the head";
        }
    }
}

TEST_F(Guides, TrailOfADoIsAnArcForARotationKeptUntilTheNextAction) {
    showFloor = showAxis = 0;
    guidesOn();
    const float* yellow = TRAIL_COLOUR;
    scene.createPrimitive(SPHERE, 0.2f, 8, 8, 0);
    scene.addTransformation(TRANSLATE, 3, 0, 0, 0);
    enableTransformationsPanel();
    chooseType(ROTATE_BUTTON);
    axisFields(0, 1, 0, 180);
    // About Y, (3, 0, 0) turns towards -Z.
    auto onArc = [](double degrees, double out[3]) {
        const double a = degrees * M_PI / 180;
        out[0] = 3 * std::cos(a), out[1] = 0, out[2] = -3 * std::sin(a);
    };
    startDo();
    ASSERT_TRUE(support::stepUntil([] { return animStep >= 20 || !animationRunning(); }));
    ASSERT_EQ(animMode, ANIM_DO);
    const float reached = scene.currentPrimitive()->transformations.front().angle;
    ASSERT_LT(reached, 150);
    drawFrame();
    double p[3];
    onArc(reached / 2, p);
    EXPECT_TRUE(colourNear(p[0], p[1], p[2], yellow)) << "nothing behind the solid";
    onArc(170, p);
    EXPECT_FALSE(colourNear(p[0], p[1], p[2], yellow)) << "drawn ahead of the solid";
    // A pick completes the Do at once: the rest of the way is an arc too,
    // not the chord.
    ASSERT_TRUE(finishAnimationForPick());
    drawFrame();
    for (double degrees : {20.0, 90.0, 160.0}) {
        onArc(degrees, p);
        EXPECT_TRUE(colourNear(p[0], p[1], p[2], yellow)) << degrees << " degrees";
    }
    EXPECT_FALSE(colourNear(0, 0, 0, yellow));
    EXPECT_FALSE(
        colourNear(1.5 * std::cos(reached * M_PI / 180) - 1.5, 0, -1.5 * std::sin(reached * M_PI / 180), yellow));
    ASSERT_TRUE(finishes());

    // An Undo replaces it: the way back along the same arc.
    glutSetWindow(mainWindow);
    transformationsCallback(ID_UNDO);
    ASSERT_TRUE(finishes());
    drawFrame();
    onArc(90, p);
    EXPECT_TRUE(colourNear(p[0], p[1], p[2], yellow));

    // A translation's is straight.
    chooseType(TRANSLATE_BUTTON);
    axisFields(0, 2, 0, 0);
    startDo();
    ASSERT_TRUE(finishes());
    drawFrame();
    EXPECT_TRUE(colourNear(3, 1, 0, yellow));
    EXPECT_FALSE(colourNear(1.5, 1, 0, yellow));

    // The next action ends it: Create.
    glutSetWindow(mainWindow);
    primitivesPanelCallback(ID_CREATE);
    EXPECT_EQ(countOf(frame(), yellow), 0);
    EXPECT_TRUE(guideInput.trail.empty());
}

// Key 7 looks down +Y: every grid line lies along a row or a column of
// pixels; key 1 looks from +Z with the Y axis up through the centre; Home
// then gives the start-up picture byte for byte.
TEST_F(Guides, KeysGiveFrontRightAndTopViewsAtTheDistanceAndPan) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    const std::vector<unsigned char> startUp = frame();
    cameraDistance = 40;
    cameraAzimuth = 123;
    cameraElevation = -30;

    keyboard('7', 0, 0);
    EXPECT_EQ(cameraDistance, 40) << "the distance changed";
    int w = 0, h = 0;
    drawFrame();
    const std::vector<unsigned char> top = backBuffer(&w, &h);
    auto grey = [&](int x, int y) {
        const unsigned char* c = &top[(size_t(y) * w + x) * 3];
        return Rgb{c[0], c[1], c[2]}.grey();
    };
    // Columns and rows that are grey from one side of the view to the other.
    int fullColumns = 0, fullRows = 0;
    for (int x = 0; x < w; x++) {
        int n = 0;
        for (int y = 0; y < h; y++) n += grey(x, y);
        fullColumns += n > h * 9 / 10;
    }
    for (int y = 0; y < h; y++) {
        int n = 0;
        for (int x = 0; x < w; x++) n += grey(x, y);
        fullRows += n > w * 9 / 10;
    }
    EXPECT_GT(fullColumns, 10);
    EXPECT_GT(fullRows, 10);
    // X to the right, Z down the screen.
    EXPECT_GT(project(3, 0, 0).x, project(0, 0, 0).x + 20);
    EXPECT_LT(project(0, 0, 3).y, project(0, 0, 0).y - 20);

    keyboard('1', 0, 0);
    drawFrame();
    const Pixel centre = {w / 2, h / 2};
    for (double y : {1.5, 3.0, 4.5}) {
        const Pixel p = project(0, y, 0);
        EXPECT_NEAR(p.x, centre.x, 1) << y;
        EXPECT_TRUE(is(pixel(p), AXIS_COLOURS[1])) << pixel(p);
    }
    EXPECT_NEAR(project(0, 0, 0).y, centre.y, 1);
    keyboard('3', 0, 0);
    drawFrame();
    EXPECT_NEAR(project(0, 3, 0).x, centre.x, 1);
    EXPECT_LT(project(0, 0, 3).x, centre.x - 20) << "from +X, +Z is to the left";

    // The pan stays with the view.
    panX = 40;
    keyboard('1', 0, 0);
    EXPECT_EQ(panX, 40);
    drawFrame();
    EXPECT_GT(project(0, 2, 0).x, centre.x + 20);

    specialKey(GLUT_KEY_HOME, 0, 0);
    EXPECT_TRUE(frame() == startUp) << "Home does not give the start-up picture";
}

TEST_F(Guides, TopViewPicksWhatItShows) {
    const int id = sphereAt(3, 0, -2, 0.8f);
    sphereAt(-3, 0, 2, 0.8f);
    keyboard('7', 0, 0);
    drawFrame();
    pickAt(project(3, 0, -2));
    EXPECT_EQ(currentId(), id);
}

}  // namespace
