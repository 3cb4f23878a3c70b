#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "persistence_fixture.h"

namespace {

using ExportTest = PersistenceTest;

// Ends right after the line of the opening brace. The empty line before a block and the closing
// brace belong to the text that a test appends.
const std::string HEADER =
    "/*\n  data.c\n  generated automatically by the application Quorlen\n*/\n\n#include <GL/glut.h>\n"
    "\nvoid scene (void) {\n";

// After a failed export the caller still gets what data.c holds, or an empty string when it is
// missing.
std::string exported() {
    EXPECT_TRUE(exportScene());
    return PersistenceTest::readFile("data.c");
}

// The scene that both file formats use as their example.
void buildExampleScene() {
    // Both transformations land on the sphere, the current primitive at that time; the torus made
    // afterwards has none and is exported without a push and pop.
    scene.createPrimitive(SPHERE, 1.5f, 20, 16, 0);
    scene.addTransformation(TRANSLATE, 2, 0, -1, 0);
    scene.addTransformation(ROTATE, 0, 1, 0, 45);
    scene.createPrimitive(TORUS, 0.5f, 2, 10, 24.6f);
}

TEST_F(ExportTest, ExampleSceneByteForByte) {
    buildExampleScene();
    EXPECT_EQ(exported(), HEADER +
                              "\n"
                              "  glPushMatrix();\n"
                              "    glRotatef (45.000,0.000,1.000,0.000);\n"
                              "    glTranslatef(2.000,0.000,-1.000);\n"
                              "    glutSolidSphere(1.500,20,16);\n"
                              "  glPopMatrix();\n"
                              "\n"
                              "  glutSolidTorus(0.500,2.000,10,24);\n"
                              "}\n");
}

// One primitive without transformations per row: its solid line, with the
// parameters a type does not use left out and counts truncated.
TEST_F(ExportTest, SolidLinesOfEveryType) {
    struct Case {
        int type;
        float p1, p2, p3, p4;
        const char* line;
    } cases[] = {
        {SPHERE, 1, 12.9f, 7.2f, 5, "glutSolidSphere(1.000,12,7);\n"},
        {SPHERE, 1, -0.9f, 0.5f, 0, "glutSolidSphere(1.000,0,0);\n"},
        {CUBE, 2.25f, 3, 4, 5, "glutSolidCube(2.250);\n"},
        {CONE, 1, 2.5f, 10.99f, 3.01f, "glutSolidCone(1.000,2.500,10,3);\n"},
        {TORUS, 0.5f, 2, 10, 24.6f, "glutSolidTorus(0.500,2.000,10,24);\n"},
        {TEAPOT, 0.0004f, 1, 1, 1, "glutSolidTeapot(0.000);\n"},
        {TEAPOT, -0.0004f, 1, 1, 1, "glutSolidTeapot(-0.000);\n"},
        {TEAPOT, 1.0005f, 0, 0, 0, "glutSolidTeapot(1.000);\n"},  // the float lies just below 1.0005
        {DODECAHEDRON, 1, 2, 3, 4, "glutSolidDodecahedron();\n"},
        {OCTAHEDRON, 0, 0, 0, 0, "glutSolidOctahedron();\n"},
        {TETRAHEDRON, 0, 0, 0, 0, "glutSolidTetrahedron();\n"},
        {ICOSAHEDRON, 0, 0, 0, 0, "glutSolidIcosahedron();\n"},
        // What the viewer does not draw is written inside a comment, with
        // the counts that the scene file holds, truncated.
        {SPHERE, 1, -0.9f, -2.5f, 0,
         "/* not drawn, freeglut can not draw these counts: glutSolidSphere(1.000,0,-2); */\n"},
        {CONE, 1, 1, -1, 10,
         "/* not drawn, freeglut can not draw these counts: glutSolidCone(1.000,1.000,-1,10); */\n"},
        {TORUS, 1, 2, 60000, 60000,
         "/* not drawn, freeglut can not draw these counts: glutSolidTorus(1.000,2.000,60000,60000); */\n"},
        {SPHERE, 1, 256, 257, 0,
         "/* not drawn, freeglut can not draw these counts: glutSolidSphere(1.000,256,257); */\n"},
        {SPHERE, 1, 256, 256.9f, 0, "glutSolidSphere(1.000,256,256);\n"},  // 65282 vertices
        {SPHERE, 1, 1e10f, -1e10f, 0,
         "/* not drawn, freeglut can not draw these counts: glutSolidSphere(1.000,10000000000,-10000000000); */\n"},
        {SPHERE, 1, 4294967296.0f, 10, 0,
         "/* not drawn, freeglut can not draw these counts: glutSolidSphere(1.000,4294967296,10); */\n"},
    };
    for (const Case& c : cases) {
        scene.clear();
        scene.createPrimitive(c.type, c.p1, c.p2, c.p3, c.p4);
        EXPECT_EQ(exported(), HEADER + "\n  " + c.line + "}\n") << "type " << c.type;
    }
}

TEST_F(ExportTest, TransformationLinesNewestFirstInsidePushPop) {
    // The fourth value of a translation (99) and of a scaling (7) must not show up; for a rotation
    // it is the angle, which glRotatef takes first, so 0, 0, 1, -90 turns into -90, 0, 0, 1.
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(TRANSLATE, 1, -2.0004f, 3, 99);
    scene.addTransformation(ROTATE, 0, 0, 1, -90);
    scene.addTransformation(SCALE, 2, 2, 0.5f, 7);
    EXPECT_EQ(exported(), HEADER +
                              "\n"
                              "  glPushMatrix();\n"
                              "    glScalef (2.000,2.000,0.500);\n"
                              "    glRotatef (-90.000,0.000,0.000,1.000);\n"
                              "    glTranslatef(1.000,-2.000,3.000);\n"
                              "    glutSolidCube(1.000);\n"
                              "  glPopMatrix();\n"
                              "}\n");
}

// An axis that three decimals would erase or turn by more than 0.001
// radians is written with its largest component 1, which GL turns about
// alike; every other axis keeps its bytes. The Code text writes the same.
TEST_F(ExportTest, RotationAxisThatThreeDecimalsWouldBendIsWrittenScaled) {
    const struct {
        float x, y, z;
        const char* axis;
    } cases[] = {
        {0.00001f, 0, 0, "1.000,0.000,0.000"},  // GL turns about X, "0.000,0.000,0.000" about none
        {0, -0.0002f, 0, "0.000,-1.000,0.000"},
        {0.0014f, 0.0006f, 0, "1.000,0.429,0.000"},  // "0.001,0.001,0.000" is 21.8 degrees off
        {-0.0014f, 0.0007f, 0.0007f, "-1.000,0.500,0.500"},
        {0.01f, 0.0234f, 0, "0.427,1.000,0.000"},  // 0.0063 radians off
        {0.39f, 0.0004f, 0, "1.000,0.001,0.000"},  // 0.00103 radians off
        {0.41f, 0.0004f, 0, "0.410,0.000,0.000"},  // 0.00098: kept
        {0.12345f, 0.5f, 0, "0.123,0.500,0.000"},
        {0.3f, 0.1f, 0.7f, "0.300,0.100,0.700"},
        {1000, 0, 0.0001f, "1000.000,0.000,0.000"},
        {0.00005f, 0.00005f, 0, "0.000,0.000,0.000"},  // shorter than 1e-4: GL turns about none either way
        {0, 0, 0, "0.000,0.000,0.000"},
        {FLT_MIN, FLT_MIN, 0, "0.000,0.000,0.000"},
    };
    for (const auto& c : cases) {
        scene.clear();
        scene.createPrimitive(CUBE, 1, 0, 0, 0);
        scene.addTransformation(ROTATE, c.x, c.y, c.z, 90);
        const std::string line = std::string("    glRotatef (90.000,") + c.axis + ");\n";
        EXPECT_EQ(primitiveCode(*scene.currentPrimitive()),
                  "  glPushMatrix();\n" + line + "    glutSolidCube(1.000);\n  glPopMatrix();\n")
            << c.x << " " << c.y << " " << c.z;
        EXPECT_NE(primitiveCodeWithSteps(*scene.currentPrimitive(), 0)
                      .find(line.substr(0, line.size() - 1) + "  /* step 1 */"),
                  std::string::npos);
    }
    // Steps shows two decimals: the same rule at 0.01 radians.
    const Axis shown = writtenAxis(0.0014f, 0.0006f, 0, 2);
    EXPECT_EQ(shown.x, 1.0f);
    EXPECT_FLOAT_EQ(shown.y, 0.0006f / 0.0014f);
    EXPECT_EQ(shown.z, 0.0f);
    const Axis kept = writtenAxis(0.12345f, 0.5f, 0, 2);  // "0.12" is 0.0084 radians off
    EXPECT_EQ(kept.x, 0.12345f);
    EXPECT_EQ(writtenAxis(0.1f, 0.5f, 0.25f, 2).x, 0.1f);
    EXPECT_EQ(writtenAxis(0.036f, 0.25f, 0, 2).y, 1.0f);  // "0.04" is 0.0157 radians off
}

// Unknown codes come only from hand-edited scene files: an unknown
// transformation writes no line but still opens the pair; an unknown solid
// writes its indentation alone and the next text joins that line.
TEST_F(ExportTest, UnknownCodes) {
    // 7 and 0 are the unknown transformations; 42, -1 and 17 the unknown solids. For 42 the four
    // spaces of the missing solid run into the two before glPopMatrix, which gives six. The last
    // solid has no pair, so its two spaces end up before the closing brace.
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(7, 1, 2, 3, 4);
    scene.addTransformation(0, 1, 2, 3, 4);
    scene.createPrimitive(42, 1, 2, 3, 4);
    scene.addTransformation(TRANSLATE, 1, 0, 0, 0);
    scene.createPrimitive(-1, 1, 2, 3, 4);
    scene.createPrimitive(17, 1, 2, 3, 4);
    EXPECT_EQ(exported(), HEADER +
                              "\n"
                              "  glPushMatrix();\n"
                              "    glutSolidCube(1.000);\n"
                              "  glPopMatrix();\n"
                              "\n"
                              "  glPushMatrix();\n"
                              "    glTranslatef(1.000,0.000,0.000);\n"
                              "      glPopMatrix();\n"
                              "\n"
                              "  \n"
                              "  }\n");
}

// The Code display of the panel shows these blocks.
TEST_F(ExportTest, PrimitiveCodeIsEachBlockWithoutItsEmptyLine) {
    buildExampleScene();
    // Brings an unknown transformation and a solid that is not drawn into the comparison as well.
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(7, 1, 2, 3, 4);
    scene.createPrimitive(SPHERE, 1, -1, 10, 0);
    std::string blocks;
    // primitiveCode leaves out the empty line that the export puts before a block, so it is added
    // back here.
    for (const Primitive& p : scene) blocks += "\n" + primitiveCode(p);
    EXPECT_EQ(exported(), HEADER + blocks + "}\n");
    EXPECT_EQ(primitiveCode(*scene.begin()),
              "  glPushMatrix();\n"
              "    glRotatef (45.000,0.000,1.000,0.000);\n"
              "    glTranslatef(2.000,0.000,-1.000);\n"
              "    glutSolidSphere(1.500,20,16);\n"
              "  glPopMatrix();\n");
}

// The Code display's text: the same calls, each with its step number, the
// marked one shown; an unknown code keeps its number without a line.
TEST_F(ExportTest, CodeWithStepsNumbersEachCallInTheOrderDone) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(ROTATE, 0, 1, 0, 90);
    scene.addTransformation(7, 1, 2, 3, 4);
    scene.addTransformation(TRANSLATE, 5, 0, 0, 0);
    scene.addTransformation(SCALE, 2, 1, 1, 0);
    const std::string top = "  /* the call nearest the solid acts first */\n";
    const std::string steps[] = {"    glScalef (2.000,1.000,1.000);  /* step 4 */\n",
                                 "    glTranslatef(5.000,0.000,0.000);  /* step 3 */\n",
                                 "    glRotatef (90.000,0.000,1.000,0.000);  /* step 1 */\n"};
    const std::string solid = "    glutSolidCube(1.000);\n  glPopMatrix();\n";
    const Primitive& p = *scene.currentPrimitive();
    EXPECT_EQ(primitiveCodeWithSteps(p, 0), top + "  glPushMatrix();\n" + steps[0] + steps[1] + steps[2] + solid);
    EXPECT_EQ(primitiveCodeWithSteps(p, 3),
              top + "  glPushMatrix();\n" + steps[0] + "==> " + steps[1].substr(4) + steps[2] + solid);
    EXPECT_EQ(primitiveCodeWithSteps(p, 2), primitiveCodeWithSteps(p, 0)) << "step 2 has no line to mark";
    EXPECT_EQ(primitiveCodeWithSteps(p, 9), primitiveCodeWithSteps(p, 0));
    // The marked call's line, which the display brings into view.
    const struct {
        std::size_t step;
        int line;
    } marks[] = {{4, 2}, {3, 3}, {1, 4}, {2, -1}, {0, -1}, {9, -1}};
    for (const auto& m : marks) {
        int line = 7;
        primitiveCodeWithSteps(p, m.step, &line);
        EXPECT_EQ(line, m.line) << "step " << m.step;
    }
    // data.c keeps its bytes.
    EXPECT_EQ(primitiveCode(p),
              "  glPushMatrix();\n"
              "    glScalef (2.000,1.000,1.000);\n"
              "    glTranslatef(5.000,0.000,0.000);\n"
              "    glRotatef (90.000,0.000,1.000,0.000);\n" +
                  solid);
    scene.createPrimitive(SPHERE, 1, 10, 10, 0);
    EXPECT_EQ(primitiveCodeWithSteps(*scene.currentPrimitive(), 1), "  glutSolidSphere(1.000,10,10);\n");
}

// Three steps done about the solid's centre come under one comment in the
// Code, which data.c does not have.
TEST_F(ExportTest, CodeMarksAGroupAboutTheCentreWithOneComment) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    scene.addTransformation(TRANSLATE, 5, 0, 0, 0);
    scene.addTransformation(TRANSLATE, -5, 0, 0, 0);
    scene.addTransformation(SCALE, 2, 2, 2, 0);
    scene.addTransformation(TRANSLATE, 5, 0, 0, 0);
    const Primitive& p = *scene.currentPrimitive();
    const std::vector<std::size_t> groups = {2};
    int line = 0;
    const std::string code = primitiveCodeWithSteps(p, 1, &line, &groups);
    EXPECT_EQ(code,
              "  /* the call nearest the solid acts first */\n"
              "  glPushMatrix();\n"
              "    /* steps 2-4: scaled about its centre */\n"
              "    glTranslatef(5.000,0.000,0.000);  /* step 4 */\n"
              "    glScalef (2.000,2.000,2.000);  /* step 3 */\n"
              "    glTranslatef(-5.000,0.000,0.000);  /* step 2 */\n"
              "==> glTranslatef(5.000,0.000,0.000);  /* step 1 */\n"
              "    glutSolidCube(1.000);\n"
              "  glPopMatrix();\n");
    EXPECT_EQ(line, 6) << "the comment is a line of its own";
    EXPECT_EQ(primitiveCodeWithSteps(p, 1, nullptr, nullptr), primitiveCodeWithSteps(p, 1));
    EXPECT_EQ(primitiveCode(p).find("/*"), std::string::npos);
}

// Whatever finite values the scene holds, the file stays valid C: no "nan"
// or "inf" and no digits lost to the int conversion's overflow.
TEST_F(ExportTest, ExtremeFiniteValuesStayNumbers) {
    // The largest and the smallest normal magnitudes of both signs, a subnormal and both zeros,
    // used for the solid and its three transformations alike.
    const float values[] = {FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -0.0f, 0.0f};
    for (float v : values) {
        scene.createPrimitive(CONE, v, v, v, v);
        scene.addTransformation(TRANSLATE, v, v, v, v);
        scene.addTransformation(ROTATE, v, v, v, v);
        scene.addTransformation(SCALE, v, v, v, v);
    }
    std::string text = exported();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    // The 39 digits are FLT_MAX written out in full, so a shortened or clamped number would not
    // match.
    EXPECT_NE(text.find("glutSolidCone(340282346638528859811704183484516925440.000,"), std::string::npos);
    EXPECT_NE(text.find(",340282346638528859811704183484516925440,340282346638528859811704183484516925440); */"),
              std::string::npos);
}

// The export's and the Code display's numbers are printf's "%.3f" to the
// byte, in every rounding mode.
std::string fixed3(float v) {
    char out[FIXED3_SIZE];
    return std::string(out, formatFixed3(v, out));
}

std::string printed(float v) {
    char out[64];
    std::snprintf(out, sizeof out, "%.3f", double(v));
    return out;
}

TEST_F(ExportTest, NumbersAsPrintfWritesThem) {
    // 0.0625 and the like are exact ties at the third decimal.
    const float cases[] = {
        0.0625f,  -0.0625f,    0.1875f,    0.3125f,     1.4375f,       2.0625f,       -2.0625f,       0.0f,
        -0.0f,    1.0f,        -1.0f,      0.0005f,     -0.0005f,      0.0015f,       0.0025f,        2.5e-4f,
        -2.5e-4f, 0.0004999f,  0.0005001f, -0.0004999f, -0.0001f,      0.1235f,       0.1245f,        1.0005f,
        2.0005f,  0.9995f,     9.9995f,    -9.9995f,    999.9995f,     0.125f,        0.375f,         1e-3f,
        1e-4f,    123456.789f, 8388607.5f, 16777215.0f, 9.2233715e15f, 9.2233725e15f, -9.2233725e15f, 1e18f,
        1e19f,    -1e19f,      FLT_MAX,    -FLT_MAX,    FLT_MIN,       -FLT_MIN,      FLT_TRUE_MIN,   -FLT_TRUE_MIN,
        INFINITY, -INFINITY,   NAN,        -NAN};
    // Windows' C library writes a NaN without its sign, which the export
    // writes as Linux's does.
    const bool signedNan = printed(-NAN) == "-nan";
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (int mode : modes) {
        // Some C libraries (Windows') print in the nearest mode whatever
        // the mode: only that one can be compared with theirs.
        ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
        const bool followsTheMode = printed(0.0625f) == "0.063";
        if (mode != FE_TONEAREST && !followsTheMode) continue;
        ASSERT_EQ(std::fesetround(mode), 0);
        for (float v : cases) {
            if (std::isnan(v) && !signedNan) continue;
            EXPECT_EQ(fixed3(v), printed(v)) << "mode " << mode << ", " << printed(v);
        }
        for (float v : cases) {
            if (std::isnan(v) && !signedNan) continue;
            // Just below and above each, where rounding changes.
            EXPECT_EQ(fixed3(std::nextafter(v, 0.0f)), printed(std::nextafter(v, 0.0f))) << mode;
            EXPECT_EQ(fixed3(std::nextafter(v, INFINITY)), printed(std::nextafter(v, INFINITY))) << mode;
        }
    }
    ASSERT_EQ(std::fesetround(FE_TONEAREST), 0);
    // Every 4099th bit pattern: all signs, exponents and many mantissas.
    int mismatches = 0;
    for (std::uint64_t bits = 0; bits <= UINT32_MAX; bits += 4099) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float v;
        std::memcpy(&v, &pattern, sizeof v);
        if (std::isnan(v) && !signedNan) continue;
        if (fixed3(v) != printed(v) && ++mismatches <= 5) ADD_FAILURE() << std::hex << pattern << ": " << printed(v);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ExportTest, TruncationMatchesTheDrawing) {
    const struct {
        float in;
        int out;
    } cases[] = {{24.6f, 24},
                 {-0.9f, 0},
                 {-2.5f, -2},
                 {7.9f, 7},
                 {2147483520.0f, 2147483520},
                 {3e9f, 2147483647},
                 {-3e9f, -2147483647 - 1},
                 {-2147483648.0f, -2147483647 - 1},
                 {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(truncateToInt(c.in), c.out) << c.in;
}

}  // namespace
