// The symmetries checked by drawing: a solid and its turned copy give the
// same picture as the program draws solids, and a turn that is no symmetry
// gives another.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exercises/exercises.h"
#include "viewer/viewer.h"

namespace {

constexpr int SIZE = 240;
// The largest difference in one colour channel, out of 255, at which two pixels still count as the
// same shade.
constexpr int MAX_SHADE = 10;

class SymmetryPicture : public testing::Test {
protected:
    // Runs once for the suite, so its tests draw in one window. The window must be created before
    // the first gl call, as that gives GL its current context.
    static void SetUpTestSuite() {
        int argc = 1;
        char name[] = "symmetry_render_test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(SIZE, SIZE);
        glutCreateWindow("symmetries");
        // GL transforms a light's position by the modelview matrix current when it is set. With
        // the identity loaded first, a light set in initGLState stays fixed to the eye.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        initGLState();
        glViewport(0, 0, SIZE, SIZE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40, 1, 0.5, 50);
    }

    // The solid drawn lit at a pose seen from aside, after the turn.
    static std::vector<unsigned char> picture(const Primitive& solid, const Rotation& turn) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 0, 7, 0, 0, 0, 0, 1, 0);
        // The tilt keeps the solid's axes from pointing straight at the viewer. The turn is
        // multiplied in after it and so acts on the solid first, which leaves the view the same
        // for both pictures.
        glRotatef(35, 1, 2, 0.5f);
        // Rotation holds its nine numbers row by row, GL reads a matrix column by column. A turn
        // of 90 about Z has the rows 0 -1 0, 1 0 0, 0 0 1, so m begins 0, 1, 0, 0. Copied straight
        // over, it would turn the other way.
        const double m[16] = {turn[0], turn[3], turn[6], 0, turn[1], turn[4], turn[7], 0,
                              turn[2], turn[5], turn[8], 0, 0,       0,       0,       1};
        glMultMatrixd(m);
        solid.drawSolid();
        glFinish();
        std::vector<unsigned char> px(SIZE * SIZE * 3);
        // The buffers are not swapped, so the picture just drawn is in the back one.
        glReadBuffer(GL_BACK);
        // Rows are packed without padding, as px has room for exactly SIZE * 3 bytes a row. With
        // GL's default of 4, a SIZE of 241 would give rows of 724 bytes instead of 723.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SIZE, SIZE, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    // Whether two pictures cover the same pixels, each in nearly the same
    // shade: a face of a cube turned onto another may take its flat shade
    // from another corner of the light, a few levels of 255.
    static bool samePicture(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                            std::string& why) {
        int covered = 0, shade = 0;
        for (std::size_t i = 0; i < a.size(); i += 3) {
            // A pixel with all three channels 0 counts as background. The sum grows by one where
            // just one of the pictures has background.
            covered += (a[i] + a[i + 1] + a[i + 2] == 0) != (b[i] + b[i + 1] + b[i + 2] == 0);
            for (int c = 0; c < 3; c++) shade = std::max(shade, std::abs(a[i + c] - b[i + c]));
        }
        why = std::to_string(covered) + " pixels covered by one only, shades up to " + std::to_string(shade) + " apart";
        return covered == 0 && shade <= MAX_SHADE;
    }

    // The turn about an axis through the origin, row by row, by Rodrigues' formula. The axis may
    // have any length but zero, since it is divided by its length.
    static Rotation about(double degrees, double x, double y, double z) {
        const double l = std::sqrt(x * x + y * y + z * z);
        x /= l, y /= l, z /= l;
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
        return {x * x * t + c,     x * y * t - z * s, x * z * t + y * s, y * x * t + z * s, y * y * t + c,
                y * z * t - x * s, z * x * t - y * s, z * y * t + x * s, z * z * t + c};
    }
};

// Spheres, cones and tori come twice, once with two different counts such as 7 and 5, so that
// taking one count for the other shows in the picture.
const Primitive SOLIDS_TRIED[] = {
    Primitive(0, SPHERE, 1.5f, 10, 10, 0),  Primitive(0, SPHERE, 1.5f, 7, 5, 0),
    Primitive(0, CUBE, 1.5f, 0, 0, 0),      Primitive(0, CONE, 1, 2, 10, 10),
    Primitive(0, CONE, 1.2f, 1.5f, 5, 3),   Primitive(0, TORUS, 0.4f, 1.2f, 10, 10),
    Primitive(0, TORUS, 0.5f, 1.1f, 5, 7),  Primitive(0, TEAPOT, 1, 0, 0, 0),
    Primitive(0, DODECAHEDRON, 0, 0, 0, 0), Primitive(0, OCTAHEDRON, 0, 0, 0, 0),
    Primitive(0, TETRAHEDRON, 0, 0, 0, 0),  Primitive(0, ICOSAHEDRON, 0, 0, 0, 0),
};

TEST_F(SymmetryPicture, EveryTurnOfASymmetryDrawsTheSamePicture) {
    for (const Primitive& solid : SOLIDS_TRIED) {
        const std::vector<unsigned char> plain = picture(solid, IDENTITY_TURN);
        int covered = 0;
        for (std::size_t i = 0; i < plain.size(); i += 3) covered += plain[i] + plain[i + 1] + plain[i + 2] > 0;
        // Two empty pictures would be equal, so the solid must first cover more than 2000 of the
        // 57600 pixels.
        ASSERT_GT(covered, 2000) << "type " << solid.type << " is not in the picture";
        for (const Rotation& turn : symmetriesOf(solid)) {
            std::string why;
            EXPECT_TRUE(samePicture(plain, picture(solid, turn), why))
                << "type " << solid.type << " with " << solid.param3 << ", " << solid.param4 << ": " << why;
        }
    }
}

// What the groups hold: as many turns as the solid has, each another.
TEST(Symmetries, EachSolidsOwnCount) {
    // A sphere and a cone have one turn for each slice, a torus one for each ring: 9 for the
    // counts 5 and 9. 10.9 slices count as 10, and -5 leaves the identity alone.
    const struct {
        Primitive solid;
        std::size_t turns;
    } cases[] = {
        {Primitive(0, SPHERE, 1, 12, 5, 0), 12},     {Primitive(0, CONE, 1, 1, 7, 3), 7},
        {Primitive(0, TORUS, 1, 2, 5, 9), 9},        {Primitive(0, CUBE, 1, 0, 0, 0), 24},
        {Primitive(0, TEAPOT, 1, 0, 0, 0), 1},       {Primitive(0, TETRAHEDRON, 0, 0, 0, 0), 12},
        {Primitive(0, OCTAHEDRON, 0, 0, 0, 0), 24},  {Primitive(0, DODECAHEDRON, 0, 0, 0, 0), 60},
        {Primitive(0, ICOSAHEDRON, 0, 0, 0, 0), 60}, {Primitive(0, SPHERE, 1, 10.9f, 10, 0), 10},
        {Primitive(0, SPHERE, 1, -5, 10, 0), 1},
    };
    for (const auto& c : cases) {
        const std::vector<Rotation> turns = symmetriesOf(c.solid);
        EXPECT_EQ(turns.size(), c.turns) << "type " << c.solid.type;
        // The EXPECT above lets the test go on, and front() of an empty vector is undefined.
        if (turns.empty()) continue;
        EXPECT_EQ(turns.front(), IDENTITY_TURN) << "type " << c.solid.type;
        for (std::size_t i = 0; i < turns.size(); i++)
            for (std::size_t j = 0; j < i; j++) {
                // The differences of the nine entries are added up. Turns 30 degrees apart about
                // Z, as for 12 slices, differ by about 1.27, far above the 0.1 that rounding might
                // reach.
                double apart = 0;
                for (int k = 0; k < 9; k++) apart += std::fabs(turns[i][k] - turns[j][k]);
                EXPECT_GT(apart, 0.1) << "type " << c.solid.type << ": turns " << j << " and " << i << " alike";
            }
    }
}

// The counterpart of the test above: it fails if samePicture is too lenient. The upside-down
// sphere covers the same pixels, so there only the limit on shades tells the pictures apart, and a
// much larger MAX_SHADE would hide the difference.
TEST_F(SymmetryPicture, TurnsThatAreNoSymmetryShowAnotherPicture) {
    const struct {
        const char* name;
        Primitive solid;
        Rotation turn;
    } cases[] = {
        {"a cone turned by half a slice", Primitive(0, CONE, 1, 2, 10, 10), about(18, 0, 0, 1)},
        {"a sphere turned by half a slice", Primitive(0, SPHERE, 1.5f, 10, 10, 0), about(18, 0, 0, 1)},
        // It covers the same pixels, but its facets' shades move.
        {"a sphere upside down", Primitive(0, SPHERE, 1.5f, 10, 10, 0), about(180, 1, 0, 0)},
        {"a torus upside down", Primitive(0, TORUS, 0.4f, 1.2f, 10, 10), about(180, 1, 0, 0)},
        {"a cone upside down", Primitive(0, CONE, 1, 2, 10, 10), about(180, 1, 0, 0)},
        {"a torus turned by one of its sides", Primitive(0, TORUS, 0.4f, 1.2f, 7, 10), about(360.0 / 7, 0, 0, 1)},
        {"a teapot turned 180 about its own axis", Primitive(0, TEAPOT, 1, 0, 0, 0), about(180, 0, 1, 0)},
        {"a cube turned by 45 degrees", Primitive(0, CUBE, 1.5f, 0, 0, 0), about(45, 0, 0, 1)},
        {"a tetrahedron turned by 90 degrees", Primitive(0, TETRAHEDRON, 0, 0, 0, 0), about(90, 1, 0, 0)},
        {"an icosahedron turned by 36 degrees about X", Primitive(0, ICOSAHEDRON, 0, 0, 0, 0), about(36, 1, 0, 0)},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(samePicture(picture(c.solid, IDENTITY_TURN), picture(c.solid, c.turn), why)) << c.name;
    }
}

}  // namespace
