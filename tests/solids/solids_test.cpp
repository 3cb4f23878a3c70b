// The catalogue of the solids, without a window: its rows as doc/using.md
// lists them, and the rule that says which counts freeglut can draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "solids/solids.h"

namespace {

std::string describe(const SolidField& f) {
    const char* uses[] = {"unused", "float", "count"};
    return std::string(f.label ? f.label : "-") + " " + std::to_string(f.value) + " " + uses[f.use];
}

// What every row must hold, so that a new row is checked too: a code of its
// own, a field label exactly where a parameter is used, and a vertex count
// exactly for the solids that have their two counts.
TEST(Catalogue, EveryRowIsWhole) {
    std::set<int> codes;
    std::set<std::string> names;
    for (const Solid& s : SOLIDS) {
        SCOPED_TRACE(s.name ? s.name : "(no name)");
        ASSERT_NE(s.name, nullptr);
        EXPECT_TRUE(codes.insert(s.code).second) << "code " << s.code << " twice";
        EXPECT_TRUE(names.insert(s.name).second);
        EXPECT_EQ(solidOf(s.code), &s);
        ASSERT_NE(s.call, nullptr);
        EXPECT_EQ(std::strncmp(s.call, "glutSolid", 9), 0) << s.call;
        EXPECT_NE(s.draw, nullptr);
        int counts = 0;
        for (const SolidField& f : s.fields) {
            EXPECT_EQ(f.label != nullptr, f.use != PARAM_UNUSED) << describe(f);
            if (f.use == PARAM_UNUSED) {
                EXPECT_EQ(f.value, 0) << describe(f);
            }
            counts += f.use == PARAM_COUNT;
        }
        EXPECT_TRUE(counts == 0 || counts == 2) << counts << " counts";
        EXPECT_EQ(s.vertices != nullptr, counts == 2);
    }
    EXPECT_EQ(solidOf(SPHERE - 1), nullptr);
    EXPECT_EQ(solidOf(0), nullptr);
}

// The nine solids as doc/using.md's table gives them, in the panel's order.
TEST(Catalogue, HoldsTheNineSolidsAsDocumented) {
    struct Row {
        int code;
        const char* name;
        const char* fields[4];  // "label value use"
        const char* call;
    };
    const char* const OFF = "- 0.000000 unused";
    const Row rows[] = {
        {SPHERE,
         "Sphere",
         {"Radius 1.000000 float", "Slices 10.000000 count", "Stacks 10.000000 count", OFF},
         "glutSolidSphere"},
        {CUBE, "Cube", {"Size 1.000000 float", OFF, OFF, OFF}, "glutSolidCube"},
        {CONE,
         "Cone",
         {"Base 1.000000 float", "Height 1.000000 float", "Slices 10.000000 count", "Stacks 10.000000 count"},
         "glutSolidCone"},
        {TORUS,
         "Torus",
         {"InnerR 1.000000 float", "OuterR 1.000000 float", "Slices 10.000000 count", "Stacks 10.000000 count"},
         "glutSolidTorus"},
        {TEAPOT, "Teapot", {"Size 1.000000 float", OFF, OFF, OFF}, "glutSolidTeapot"},
        {DODECAHEDRON, "Dodecahedron", {OFF, OFF, OFF, OFF}, "glutSolidDodecahedron"},
        {OCTAHEDRON, "Octahedron", {OFF, OFF, OFF, OFF}, "glutSolidOctahedron"},
        {TETRAHEDRON, "Tetrahedron", {OFF, OFF, OFF, OFF}, "glutSolidTetrahedron"},
        {ICOSAHEDRON, "Icosahedron", {OFF, OFF, OFF, OFF}, "glutSolidIcosahedron"},
    };
    ASSERT_GE(SOLIDS.size(), sizeof rows / sizeof rows[0]);
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        const Row& r = rows[i];
        const Solid& s = SOLIDS[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(s.code, r.code);
        EXPECT_STREQ(s.name, r.name);
        for (int f = 0; f < 4; f++) EXPECT_EQ(describe(s.fields[f]), r.fields[f]) << "field " << f + 1;
        EXPECT_STREQ(s.call, r.call);
    }
}

TEST(SolidDrawable, FreeglutTessellationLimits) {
    struct Case {
        int type;
        float p2, p3, p4;
        bool drawn;
    };
    const Case cases[] = {
        {SPHERE, -5, 10, 0, false},            // freeglut exits
        {CONE, 1, -3, 10, false},              // cone(1, 1, -3, 10): freeglut exits
        {SPHERE, 100000, 100000, 0, false},    // exits
        {TORUS, 1, 100000, 100000, false},     // exits
        {CONE, 1, 100000, 100000, false},      // exits
        {SPHERE, 2147483647.0f, 2, 0, false},  // exits
        {SPHERE, 1e30f, 10, 0, false},         // beyond int
        {SPHERE, 10, std::nanf(""), 0, false},
        {SPHERE, 10, -2.5f, 0, false},  // truncated to -2
        {SPHERE, 10, -0.5f, 0, true},   // truncated to 0: freeglut draws nothing itself
        {SPHERE, 10, 10, 0, true},
        {SPHERE, 7.9f, 3.2f, 0, true},
        {SPHERE, 65533, 2, 0, true},   // 65535 vertices
        {SPHERE, 65534, 2, 0, false},  // 65536: indices wrap
        {SPHERE, 255, 256, 0, true},
        {SPHERE, 256, 256, 0, true},  // 65282 vertices
        {SPHERE, 256, 257, 0, false},
        {CONE, 1, 21844, 1, true},  // 65533 vertices
        {CONE, 1, 21845, 1, false},
        {CONE, 1, 2, 32765, true},
        {CONE, 1, 2, 32766, false},
        {TORUS, 1, 255, 256, true},
        {TORUS, 1, 256, 257, false},
        {TORUS, 1, 2, 32767, true},
        {TORUS, 1, 2, 32768, false},
        {TORUS, 1, -5, 10, false},
        {CUBE, -5, -5, -5, true},  // no counts: parameters unused
        {ICOSAHEDRON, 1e30f, -1, -1, true},
        {7, 10, 10, 10, false},  // not a solid
        {17, 10, 10, 10, false},
    };
    for (const Case& c : cases) {
        const Primitive p(0, c.type, 1, c.p2, c.p3, c.p4);
        EXPECT_EQ(solidDrawable(p), c.drawn) << "type " << c.type << " " << c.p2 << " " << c.p3 << " " << c.p4;
    }
}

}  // namespace
