/*
 * Checks when a student's solid counts as the solution of an exercise. Solids are built from lists
 * of steps, the target's steps are composed into one matrix, and matchesExercise judges the
 * student's solid against the exercise and that matrix. The tests vary one thing at a time: the
 * steps, then the type and parameters, then turns that a solid's symmetry may hide. The last test
 * reads the built-in exercises and requires that each can be solved, is not solved at the start
 * and has a target matrix of its own.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "exercises/exercises.h"
#include "persistence/persistence.h"
#include "solids/solids.h"

namespace {

// One transformation. The type is a plain int, so that a row can also hold a code such as 7, which
// has no effect. The angle counts for ROTATE; TRANSLATE and SCALE rows leave it 0.
struct Step {
    int type;
    float x, y, z, angle;
};

// A primitive with the steps done in this order, as Do adds them.
Primitive solidWith(int type, float p1, float p2, float p3, float p4, const std::vector<Step>& steps) {
    Primitive p(0, type, p1, p2, p3, p4);
    // The order is part of the result: the first step added acts on the solid first, and later
    // ones work along the fixed axes, not along axes the solid has carried with it.
    for (const Step& s : steps) p.addTransformation(s.type, s.x, s.y, s.z, s.angle);
    return p;
}

// matchesExercise takes the target's matrix ready made, so it has to be composed from the same
// exercise that is passed beside it.
bool matches(const Primitive& student, const Exercise& e) {
    float target[16];
    composedMatrix(e.solid, target);
    return matchesExercise(student, e, target);
}

const Step TURN_Y_90 = {ROTATE, 0, 1, 0, 90};
const Step TURN_Y_45 = {ROTATE, 0, 1, 0, 45};

// The composed matrix decides, not the steps. Moving 4 along X and then turning 90 about Z leaves
// the solid at (0, 4, 0), the other order at (4, 0, 0). The tolerance of 0.01 holds for each
// matrix entry by itself: 0.009 off in both X and Y still passes. Two stretches by FLT_MAX
// overflow to infinity, and such a target is refused even for equal steps.
TEST(Matching, AnyRouteToTheSameMatrix) {
    const struct {
        const char* name;
        std::vector<Step> target, student;
        bool match;
    } cases[] = {
        {"the same steps", {TURN_Y_90}, {TURN_Y_90}, true},
        {"two turns of 45 for one of 90", {TURN_Y_90}, {TURN_Y_45, TURN_Y_45}, true},
        {"a turn of -270 for one of 90", {TURN_Y_90}, {{ROTATE, 0, 1, 0, -270}}, true},
        {"a turn about -Y the other way", {TURN_Y_90}, {{ROTATE, 0, -1, 0, -90}}, true},
        {"a longer axis", {TURN_Y_90}, {{ROTATE, 0, 7, 0, 90}}, true},
        {"a turn of 45 only", {TURN_Y_90}, {TURN_Y_45}, false},
        {"moves added up", {{TRANSLATE, 3, 0, 0, 0}}, {{TRANSLATE, 1, 0, 0, 0}, {TRANSLATE, 2, 0, 0, 0}}, true},
        {"within 0.01", {{TRANSLATE, 3, 0, 0, 0}}, {{TRANSLATE, 3.009f, -0.009f, 0, 0}}, true},
        {"beyond 0.01", {{TRANSLATE, 3, 0, 0, 0}}, {{TRANSLATE, 3.011f, 0, 0, 0}}, false},
        {"translate then rotate is not rotate then translate",
         {{TRANSLATE, 4, 0, 0, 0}, {ROTATE, 0, 0, 1, 90}},
         {{ROTATE, 0, 0, 1, 90}, {TRANSLATE, 4, 0, 0, 0}},
         false},
        {"about its own centre: there and back, or turned first",
         {{TRANSLATE, 0, 0, 4, 0}, {TRANSLATE, 0, 0, -4, 0}, {ROTATE, 0, 1, 0, 45}, {TRANSLATE, 0, 0, 4, 0}},
         {{ROTATE, 0, 1, 0, 45}, {TRANSLATE, 0, 0, 4, 0}},
         true},
        {"a stretch after a turn is not before it",
         {{ROTATE, 0, 0, 1, 45}, {SCALE, 2, 1, 1, 0}},
         {{SCALE, 2, 1, 1, 0}, {ROTATE, 0, 0, 1, 45}},
         false},
        {"a mirror is no half turn", {{SCALE, -1, 1, 1, 0}}, {{ROTATE, 0, 1, 0, 180}}, false},
        {"two mirrors are a half turn", {{ROTATE, 0, 0, 1, 180}}, {{SCALE, -1, 1, 1, 0}, {SCALE, 1, -1, 1, 0}}, true},
        // As GL does: an axis of zero length, or shorter than 1e-4 off the
        // coordinate axes, turns nothing; along one it still turns.
        {"a turn about no axis", {{SCALE, 2, 2, 2, 0}}, {{SCALE, 2, 2, 2, 0}, {ROTATE, 0, 0, 0, 90}}, true},
        {"a turn about a tiny axis", {}, {{ROTATE, 5e-5f, 5e-5f, 0, 90}}, true},
        {"a turn about a tiny Z axis", {{ROTATE, 0, 0, 1, 90}}, {{ROTATE, 0, 0, 1e-6f, 90}}, true},
        {"a code without effect from a loaded file", {TURN_Y_90}, {{7, 1, 2, 3, 4}, TURN_Y_90}, true},
        {"a target beyond floats matches nothing, not even itself",
         {{SCALE, FLT_MAX, 1, 1, 0}, {SCALE, FLT_MAX, 1, 1, 0}},
         {{SCALE, FLT_MAX, 1, 1, 0}, {SCALE, FLT_MAX, 1, 1, 0}},
         false},
    };
    for (const auto& c : cases) {
        // A teapot has no symmetry but the turn by nothing, so no row can match because a wrong
        // turn happens to look right.
        const Exercise e{"task", solidWith(TEAPOT, 1, 0, 0, 0, c.target)};
        EXPECT_EQ(matches(solidWith(TEAPOT, 1, 0, 0, 0, c.student), e), c.match) << c.name;
    }
}

TEST(Matching, TheSameSolidInWhatItsRowUses) {
    const Exercise e{"task", solidWith(CUBE, 2, 0, 0, 0, {TURN_Y_90})};
    EXPECT_TRUE(matches(solidWith(CUBE, 2, 0, 0, 0, {TURN_Y_90}), e));
    EXPECT_TRUE(matches(solidWith(CUBE, 2, 5, -1, 3, {TURN_Y_90}), e)) << "the cube uses its size alone";
    // 2.001 is refused although it lies within 0.01 of 2: the tolerance is for the matrix, while
    // the parameters a solid uses must be equal.
    EXPECT_FALSE(matches(solidWith(CUBE, 2.001f, 0, 0, 0, {TURN_Y_90}), e)) << "another size";
    EXPECT_FALSE(matches(solidWith(TEAPOT, 2, 0, 0, 0, {TURN_Y_90}), e)) << "another type";
    const Exercise cone{"task", solidWith(CONE, 1, 2, 10, 10, {})};
    EXPECT_TRUE(matches(solidWith(CONE, 1, 2, 10, 10, {}), cone));
    EXPECT_FALSE(matches(solidWith(CONE, 1, 2, 10, 11, {}), cone)) << "another count of stacks";
}

// A solid that covers its target as drawn matches, whatever its spin about
// a symmetry; one that shows a difference does not.
TEST(Matching, WhatIsSeen) {
    // The cone's axis is Z with the tip at the positive end. A quarter turn about X sends +Z to
    // -Y, so the tip points down, and the move then lifts the solid by 3.
    const std::vector<Step> STAND_ON_TIP = {{ROTATE, 1, 0, 0, 90}, {TRANSLATE, 0, 3, 0, 0}};
    // The counts set which turns are hidden. 10 slices repeat every 36 degrees, so 180 matches and
    // 18 does not; 7.9 is cut to 7 slices, which repeat every 360 / 7. A torus repeats by its
    // rings, here 45 degrees for 8, not by its sides. A symmetry turn must come before a stretch:
    // a cube stretched along Y and then turned about X has its long side along Z.
    const struct {
        const char* name;
        Primitive solid;  // its type and counts
        std::vector<Step> target, student;
        bool match;
    } cases[] = {
        {"a cone spun by half a turn of its 10 slices first",
         Primitive(0, CONE, 1, 1, 10, 10),
         STAND_ON_TIP,
         {{ROTATE, 0, 0, 1, 180}, {ROTATE, 1, 0, 0, 90}, {TRANSLATE, 0, 3, 0, 0}},
         true},
        {"a cone spun by one slice after standing",
         Primitive(0, CONE, 1, 1, 10, 10),
         STAND_ON_TIP,
         {{ROTATE, 1, 0, 0, 90}, {ROTATE, 0, 1, 0, 36}, {TRANSLATE, 0, 3, 0, 0}},
         true},
        {"a cone spun by half a slice",
         Primitive(0, CONE, 1, 1, 10, 10),
         STAND_ON_TIP,
         {{ROTATE, 0, 0, 1, 18}, {ROTATE, 1, 0, 0, 90}, {TRANSLATE, 0, 3, 0, 0}},
         false},
        {"a cone of 7 slices spun by a tenth", Primitive(0, CONE, 1, 1, 7, 3), {}, {{ROTATE, 0, 0, 1, 36}}, false},
        {"a cone of 7.9 slices draws 7", Primitive(0, CONE, 1, 1, 7.9f, 3), {}, {{ROTATE, 0, 0, 1, 360.0f / 7}}, true},
        {"a cone upside down", Primitive(0, CONE, 1, 1, 10, 10), {}, {{ROTATE, 1, 0, 0, 180}}, false},
        {"a teapot turned 180 about its own axis",
         Primitive(0, TEAPOT, 1, 0, 0, 0),
         {{TRANSLATE, 0, 3, 0, 0}},
         {{ROTATE, 0, 1, 0, 180}, {TRANSLATE, 0, 3, 0, 0}},
         false},
        {"a sphere spun about its axis", Primitive(0, SPHERE, 1, 10, 10, 0), {}, {{ROTATE, 0, 0, 1, -72}}, true},
        {"a sphere turned about X", Primitive(0, SPHERE, 1, 10, 10, 0), {}, {{ROTATE, 1, 0, 0, 36}}, false},
        {"a torus spun by one of its 8 rings", Primitive(0, TORUS, 0.3f, 1, 5, 8), {}, {{ROTATE, 0, 0, 1, 45}}, true},
        {"a torus spun by one of its 5 sides", Primitive(0, TORUS, 0.3f, 1, 5, 8), {}, {{ROTATE, 0, 0, 1, 72}}, false},
        {"a stretched cube turned a quarter first",
         Primitive(0, CUBE, 1, 0, 0, 0),
         {{SCALE, 1, 3, 1, 0}},
         {{ROTATE, 1, 0, 0, 90}, {SCALE, 1, 3, 1, 0}},
         true},
        {"a cube turned a quarter after stretching",
         Primitive(0, CUBE, 1, 0, 0, 0),
         {{SCALE, 1, 3, 1, 0}},
         {{SCALE, 1, 3, 1, 0}, {ROTATE, 1, 0, 0, 90}},
         false},
        {"a cube turned about a diagonal by 120", Primitive(0, CUBE, 1, 0, 0, 0), {}, {{ROTATE, 1, 1, 1, 120}}, true},
        {"a cube turned by 45", Primitive(0, CUBE, 1, 0, 0, 0), {}, {{ROTATE, 0, 1, 0, 45}}, false},
        {"a tetrahedron turned about its vertex on X",
         Primitive(0, TETRAHEDRON, 0, 0, 0, 0),
         {{TRANSLATE, 2, 0, 0, 0}},
         {{ROTATE, 1, 0, 0, 120}, {TRANSLATE, 2, 0, 0, 0}},
         true},
        {"a tetrahedron turned a quarter", Primitive(0, TETRAHEDRON, 0, 0, 0, 0), {}, {{ROTATE, 1, 0, 0, 90}}, false},
        {"an icosahedron turned about its vertex on X",
         Primitive(0, ICOSAHEDRON, 0, 0, 0, 0),
         {},
         {{ROTATE, 1, 0, 0, 72}},
         true},
        {"a mirror is no turn of the cube", Primitive(0, CUBE, 1, 0, 0, 0), {}, {{SCALE, -1, 1, 1, 0}}, false},
    };
    for (const auto& c : cases) {
        const Primitive& s = c.solid;
        const Exercise e{"task", solidWith(s.type, s.param1, s.param2, s.param3, s.param4, c.target)};
        EXPECT_EQ(matches(solidWith(s.type, s.param1, s.param2, s.param3, s.param4, c.student), e), c.match) << c.name;
    }
}

std::vector<Exercise> builtIn() {
    std::vector<Exercise> set;
    unsigned long line = 0;
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. The caller's check of the size stops the test when too little was
    // read.
    EXPECT_TRUE(readExercisesText(BUILT_IN_EXERCISES, set, line)) << "damaged at line " << line;
    return set;
}

TEST(Matching, BuiltInExercisesEachWithATargetOfItsOwn) {
    const std::vector<Exercise> set = builtIn();
    ASSERT_GE(set.size(), 12u);
    std::vector<std::vector<float>> seen;
    for (const Exercise& e : set) {
        float m[16];
        composedMatrix(e.solid, m);
        // This also rules out a target whose matrix overflows, since such a target does not match
        // itself.
        EXPECT_TRUE(matchesExercise(e.solid, e, m)) << e.task;
        // The student begins with the same solid and no steps. An exercise whose steps cancel out,
        // or only turn the solid by one of its symmetries, would be solved there already.
        Primitive untouched = e.solid;
        untouched.transformations.clear();
        EXPECT_FALSE(matchesExercise(untouched, e, m)) << e.task << ": matched before any step";
        // All 16 entries are compared exactly and the type of solid is left out, so two different
        // solids with one matrix fail here too.
        for (const std::vector<float>& other : seen)
            EXPECT_NE(std::vector<float>(m, m + 16), other) << e.task << ": the target of an earlier exercise";
        seen.emplace_back(m, m + 16);
    }
}

}  // namespace
