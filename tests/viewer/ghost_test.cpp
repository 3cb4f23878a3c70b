// Ghosts: a solid drawn as lines at a matrix of its own, over the scene.
#include <cmath>
#include <vector>

#include "back_buffer.h"
#include "window_fixture.h"

namespace {

class Ghosts : public InWindow {
protected:
    // A cube of edge 2 translated to (x, y, z), in colour.
    static void cubeGhostAt(Ghost& g, float x, float y, float z, const float colour[3]) {
        g = Ghost();
        g.type = CUBE;
        g.params[0] = 2;
        for (int i = 0; i < 16; i++) g.matrix[i] = i % 5 == 0 ? 1 : 0;
        g.matrix[12] = x;
        g.matrix[13] = y;
        g.matrix[14] = z;
        for (int i = 0; i < 3; i++) g.colour[i] = colour[i];
        g.shown = true;
    }

    static bool colourNear(double x, double y, double z, const float colour[3]) {
        return near(x, y, z, [&](Rgb c) {
            return std::abs(c.r - colour[0] * 255) < 2 && std::abs(c.g - colour[1] * 255) < 2 &&
                   std::abs(c.b - colour[2] * 255) < 2;
        });
    }
};

TEST_F(Ghosts, EachGhostIsLinesOfItsColourAtItsMatrixWhateverThePolygonMode) {
    struct Case {
        Ghost* ghost;
        const float* colour;
    };
    for (const Case& c : {Case{&stepGhost, STEP_GHOST_COLOUR}, Case{&targetGhost, TARGET_GHOST_COLOUR},
                          Case{&targetGhost, MATCHED_GHOST_COLOUR}}) {
        stepGhost.shown = targetGhost.shown = false;
        cubeGhostAt(*c.ghost, 4, 1, 0, c.colour);
        drawFrame();
        // An edge's middle is drawn, a point of a face off its edges and
        // diagonals is not: lines only.
        EXPECT_TRUE(colourNear(5, 2, 1, c.colour)) << "a corner of the ghost";
        EXPECT_TRUE(colourNear(5, 2, 0, c.colour)) << "the middle of an edge";
        EXPECT_FALSE(colourNear(4.5, 1, 1, c.colour)) << "inside the front face";
        GLint polygon[2];
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        EXPECT_EQ(polygon[0], GL_FILL) << "the scene's polygon mode is given back";
    }
}

TEST_F(Ghosts, NoGhostShownLeavesTheFrameAsTheSceneDrawsIt) {
    scene.createPrimitive(CUBE, 2, 0, 0, 0);
    drawFrame();
    const std::vector<unsigned char> before = backBuffer();
    cubeGhostAt(stepGhost, 0, 0, 0, STEP_GHOST_COLOUR);
    cubeGhostAt(targetGhost, 0, 0, 0, TARGET_GHOST_COLOUR);
    stepGhost.shown = targetGhost.shown = false;
    drawFrame();
    EXPECT_TRUE(backBuffer() == before);
}

// The target's own axes, in its colour, reach beyond the solid; a step's
// ghost has none without Local axes.
TEST_F(Ghosts, TheTargetDrawsItsOwnAxesInItsColour) {
    cubeGhostAt(targetGhost, 4, 1, 0, TARGET_GHOST_COLOUR);
    // Turned a quarter about Z: its x' axis points up, its y' axis to -X.
    targetGhost.matrix[0] = 0;
    targetGhost.matrix[1] = 1;
    targetGhost.matrix[4] = -1;
    targetGhost.matrix[5] = 0;
    drawFrame();
    EXPECT_TRUE(colourNear(4, 2.7, 0, TARGET_GHOST_COLOUR)) << "along x'";
    EXPECT_TRUE(colourNear(2.3, 1, 0, TARGET_GHOST_COLOUR)) << "along y'";
    EXPECT_FALSE(colourNear(5.7, 1, 0, TARGET_GHOST_COLOUR)) << "nothing along the world's X";
    targetGhost.shown = false;
    cubeGhostAt(stepGhost, 4, 1, 0, STEP_GHOST_COLOUR);
    drawFrame();
    EXPECT_FALSE(colourNear(5.7, 1, 0, STEP_GHOST_COLOUR));
}

}  // namespace
