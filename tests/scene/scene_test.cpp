/*
 * Checks how a scene keeps its primitives, their ids, the current selection and each primitive's
 * transformations. Most tests drive an Object through its public calls, then compare its state as
 * plain vectors of ids, types or x values, so a failure prints the whole order. Creation, deletion
 * and selection decide which primitive is current, and the transformation calls act on that one.
 * The same list is seen from two ends: stored newest first, but numbered as steps from 1 at the
 * oldest. Table-driven tests build an Object per row, so no row sees what another left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/scene.h"

namespace {

// A scene of its own per test; the global one belongs to the program.
struct SceneTest : ::testing::Test {
    // GoogleTest constructs the fixture anew for each test, so the ids start at 0 every time and
    // the tests may run in any order.
    Object s;

    // Ids in list order, which is the order of creation: a new primitive goes to the end.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Primitive& p : s) out.push_back(p.id);
        return out;
    }
    // -1 stands for no current primitive; it can't be mistaken for an id, as those count up from
    // 0.
    int currentId() const { return s.currentPrimitive() ? s.currentPrimitive()->id : -1; }
    // Types in stored order, so the newest transformation comes first.
    std::vector<int> types(const Primitive& p) const {
        std::vector<int> out;
        for (const Transformation& t : p.transformations) out.push_back(t.type);
        return out;
    }
};

TEST_F(SceneTest, FreshSceneIsEmptyAndIdsCount) {
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.currentPrimitive(), nullptr);
    EXPECT_FALSE(s.hasTransformations());
    for (int i = 0; i < 4; i++) {
        s.createPrimitive(SPHERE + i, 1, 2, 3, 4);
        EXPECT_EQ(currentId(), i) << "the new primitive is current";
    }
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3}));
    const Primitive& first = *s.begin();
    EXPECT_EQ(first.type, SPHERE);
    EXPECT_EQ(first.param1, 1);
    EXPECT_EQ(first.param4, 4);
    EXPECT_TRUE(first.transformations.empty());
}

// Three primitives are needed to tell the rules apart: with 0, 1, 2 and the last deleted, the
// neighbour would be 1 but the first is 0.
TEST_F(SceneTest, DeleteMakesTheFirstCurrent) {
    for (int i = 0; i < 3; i++) s.createPrimitive(CUBE, 1, 0, 0, 0);
    s.deleteCurrent();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(currentId(), 0) << "the oldest, not the neighbour";
    s.selectById(1);
    s.deleteCurrent();
    EXPECT_EQ(currentId(), 0);
}

TEST_F(SceneTest, OperationsOnAnEmptySceneDoNothing) {
    // The scene is emptied by deleting its only primitive, so that its
    // id counter and list have been used before.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Those for calls
        // that return a bool check it themselves, since the loop sees no result.
        void (*apply)(Object&);
    };
    const Case cases[] = {
        {"deleteCurrent", [](Object& o) { o.deleteCurrent(); }},
        {"addTransformation", [](Object& o) { o.addTransformation(TRANSLATE, 1, 2, 3, 0); }},
        {"undoTransformation", [](Object& o) { o.undoTransformation(); }},
        {"selectById", [](Object& o) { o.selectById(0); }},
        {"clear", [](Object& o) { o.clear(); }},
        {"swapSteps", [](Object& o) { EXPECT_FALSE(o.swapSteps(1)); }},
        {"removeStep", [](Object& o) { EXPECT_FALSE(o.removeStep(1)); }},
        {"setStep", [](Object& o) { EXPECT_FALSE(o.setStep(1, Transformation(TRANSLATE, 1, 0, 0, 0))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object o;
        o.createPrimitive(CONE, 1, 1, 10, 10);
        o.deleteCurrent();
        c.apply(o);
        EXPECT_TRUE(o.empty());
        EXPECT_EQ(o.currentPrimitive(), nullptr);
        EXPECT_FALSE(o.hasTransformations());
        // The one creation took id 0. Deleting doesn't give it back, and none of the calls may use
        // up another.
        EXPECT_EQ(o.getNextId(), 1);
    }
    // Start values that differ from each other and from zero, so that a write to a checked one
    // would show.
    int type = 42;
    float x = 1, y = 2, z = 3, a = 4;
    EXPECT_FALSE(s.newestTransformation(type, x, y, z, a));
    EXPECT_EQ(type, 42) << "the caller's values stay as they were";
    EXPECT_EQ(x, 1);
    EXPECT_EQ(a, 4);
}

TEST_F(SceneTest, SelectByIdOfADeletedPrimitiveKeepsTheSelection) {
    for (int i = 0; i < 3; i++) s.createPrimitive(TORUS, 1, 1, 10, 10);
    s.selectById(1);
    s.deleteCurrent();  // id 1 gone, id 0 current
    s.selectById(2);
    // Id 1 no longer exists while 2 is current. Falling back to the first primitive would give 0,
    // so 2 proves that the selection was left alone.
    s.selectById(1);
    EXPECT_EQ(currentId(), 2);
    s.selectById(99);
    EXPECT_EQ(currentId(), 2);
}

TEST_F(SceneTest, TransformationsAreHeldNewestFirst) {
    s.createPrimitive(SPHERE, 1, 10, 10, 0);
    s.addTransformation(TRANSLATE, 1, 2, 3, 0);
    s.addTransformation(ROTATE, 0, 1, 0, 90);
    s.addTransformation(SCALE, 2, 2, 2, 0);
    // Held across the undo calls below, which change the list inside this primitive and neither
    // add nor remove a primitive.
    const Primitive& p = *s.currentPrimitive();
    EXPECT_EQ(types(p), (std::vector<int>{SCALE, ROTATE, TRANSLATE}));

    int type = 0;
    float x = 0, y = 0, z = 0, a = 0;
    ASSERT_TRUE(s.newestTransformation(type, x, y, z, a));
    EXPECT_EQ(type, SCALE);
    EXPECT_EQ(x, 2);

    s.undoTransformation();
    EXPECT_EQ(types(p), (std::vector<int>{ROTATE, TRANSLATE}));
    ASSERT_TRUE(s.newestTransformation(type, x, y, z, a));
    EXPECT_EQ(type, ROTATE);
    EXPECT_EQ(a, 90);
    EXPECT_TRUE(s.hasTransformations());
    s.undoTransformation();
    s.undoTransformation();
    EXPECT_FALSE(s.hasTransformations());
    s.undoTransformation();  // nothing left: no effect
    EXPECT_TRUE(p.transformations.empty());
}

// Transformations belong to a primitive, not to the scene: the one given to id 1 is out of sight
// while id 0 is selected and there again afterwards.
TEST_F(SceneTest, TransformationsFollowTheCurrentPrimitive) {
    s.createPrimitive(SPHERE, 1, 10, 10, 0);
    s.createPrimitive(CUBE, 1, 0, 0, 0);
    s.addTransformation(TRANSLATE, 5, 0, 0, 0);
    s.selectById(0);
    EXPECT_FALSE(s.hasTransformations());
    s.selectById(1);
    EXPECT_TRUE(s.hasTransformations());
}

TEST_F(SceneTest, EveryTransformationTypeIsCarriedAndErasedAlike) {
    // Codes without effect (from a hand-edited file) are stored like the others.
    for (int code : {TRANSLATE, ROTATE, SCALE, 7, 0, -1}) {
        SCOPED_TRACE(code);
        Object o;
        o.createPrimitive(SPHERE, 1, 10, 10, 0);
        // Four different values, so that two swapped on the way in or out would be noticed.
        o.addTransformation(code, 1, 2, 3, 4);
        int type = 0;
        float x = 0, y = 0, z = 0, a = 0;
        ASSERT_TRUE(o.newestTransformation(type, x, y, z, a));
        EXPECT_EQ(type, code);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(z, 3);
        EXPECT_EQ(a, 4);
        o.undoTransformation();
        EXPECT_FALSE(o.hasTransformations());
    }
}

// Ids are not reused after a clear: five primitives took 0 to 4, so the next two get 5 and 6.
TEST_F(SceneTest, ClearKeepsTheIdCounter) {
    for (int i = 0; i < 5; i++) s.createPrimitive(TEAPOT, 1, 0, 0, 0);
    s.addTransformation(SCALE, 2, 2, 2, 0);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.currentPrimitive(), nullptr);
    s.createPrimitive(TEAPOT, 1, 0, 0, 0);
    s.createPrimitive(TEAPOT, 1, 0, 0, 0);
    EXPECT_EQ(ids(), (std::vector<int>{5, 6}));
    EXPECT_EQ(currentId(), 6);
}

// The incoming primitives are renumbered from the receiver's own counter: s has given out 0 to 2,
// so other's 0 and 1 become 3 and 4. Their order and transformations come along, and the source is
// left empty.
TEST_F(SceneTest, ReplaceWithActsAsClearAndCreateHere) {
    for (int i = 0; i < 3; i++) s.createPrimitive(TEAPOT, 1, 0, 0, 0);
    Object other;
    other.createPrimitive(CONE, 1, 2, 3, 4);
    other.addTransformation(SCALE, 2, 2, 2, 0);
    other.createPrimitive(CUBE, 5, 0, 0, 0);
    // Selects the first in the source, so that a selection carried over would show up as id 3
    // instead of 4.
    other.selectById(0);
    s.replaceWith(other);
    EXPECT_EQ(ids(), (std::vector<int>{3, 4}));
    EXPECT_EQ(currentId(), 4) << "the last one is current";
    EXPECT_EQ(types(*s.begin()), (std::vector<int>{SCALE}));
    EXPECT_EQ(s.begin()->type, CONE);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(other.currentPrimitive(), nullptr);
    other.createPrimitive(CUBE, 1, 0, 0, 0);  // still usable
    EXPECT_EQ(other.currentPrimitive()->type, CUBE);

    // Replacing with an empty scene amounts to a clear: nothing is current and the counter stays
    // at 5.
    Object none;
    s.replaceWith(none);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.currentPrimitive(), nullptr);
    EXPECT_EQ(s.getNextId(), 5);
}

// The steps of the current primitive in the order done, by their x.
std::vector<float> stepsDone(const Object& o) {
    std::vector<float> out;
    const Primitive* p = o.currentPrimitive();
    // Steps count from 1 up to and including stepCount(). Without a current primitive the loop
    // doesn't run and the result is empty.
    for (std::size_t k = 1; p && k <= p->stepCount(); k++) out.push_back(p->step(k)->x);
    return out;
}

// swapSteps(k) exchanges steps k and k + 1, so with four steps it takes 1 to 3, while removeStep
// and setStep take 1 to 4. Outside that range the call returns false and changes nothing.
TEST_F(SceneTest, StepsAreNumberedInTheOrderDoneAndMoveOrGoOneAtATime) {
    struct Case {
        const char* name;
        bool (*apply)(Object&);
        // The value the call must return.
        bool done;
        // The x values expected afterwards, oldest first.
        std::vector<float> after;
    };
    const Case cases[] = {
        {"swap 1 and 2", [](Object& o) { return o.swapSteps(1); }, true, {2, 1, 3, 4}},
        {"swap 2 and 3", [](Object& o) { return o.swapSteps(2); }, true, {1, 3, 2, 4}},
        {"swap 3 and 4, the newest", [](Object& o) { return o.swapSteps(3); }, true, {1, 2, 4, 3}},
        {"swap the last with none", [](Object& o) { return o.swapSteps(4); }, false, {1, 2, 3, 4}},
        {"swap step 0", [](Object& o) { return o.swapSteps(0); }, false, {1, 2, 3, 4}},
        {"remove the oldest", [](Object& o) { return o.removeStep(1); }, true, {2, 3, 4}},
        {"remove a middle one", [](Object& o) { return o.removeStep(3); }, true, {1, 2, 4}},
        {"remove the newest", [](Object& o) { return o.removeStep(4); }, true, {1, 2, 3}},
        {"remove step 5", [](Object& o) { return o.removeStep(5); }, false, {1, 2, 3, 4}},
        {"remove step 0", [](Object& o) { return o.removeStep(0); }, false, {1, 2, 3, 4}},
        {"set the oldest",
         [](Object& o) { return o.setStep(1, Transformation(TRANSLATE, 7, 0, 0, 0)); },
         true,
         {7, 2, 3, 4}},
        {"set the newest",
         [](Object& o) { return o.setStep(4, Transformation(TRANSLATE, 7, 0, 0, 0)); },
         true,
         {1, 2, 3, 7}},
        {"set step 5",
         [](Object& o) { return o.setStep(5, Transformation(TRANSLATE, 7, 0, 0, 0)); },
         false,
         {1, 2, 3, 4}},
        {"set step 0",
         [](Object& o) { return o.setStep(0, Transformation(TRANSLATE, 7, 0, 0, 0)); },
         false,
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object o;
        o.createPrimitive(SPHERE, 1, 10, 10, 0);
        // Each x doubles as the step's label. Stored newest first, the list holds 4, 3, 2, 1, so a
        // call that counted from the front would change the wrong step.
        for (float x : {1, 2, 3, 4}) o.addTransformation(TRANSLATE, x, 0, 0, 0);
        o.createPrimitive(CUBE, 1, 0, 0, 0);
        o.addTransformation(SCALE, 9, 9, 9, 0);
        // The primitive made last is no longer current, so a call that went to the last one
        // instead of the selection would alter the 9 checked below.
        o.selectById(0);
        // Stops here if the starting order is wrong, as the row's result would then mean nothing.
        ASSERT_EQ(stepsDone(o), (std::vector<float>{1, 2, 3, 4}));
        EXPECT_EQ(c.apply(o), c.done);
        EXPECT_EQ(stepsDone(o), c.after);
        o.selectById(1);
        EXPECT_EQ(stepsDone(o), (std::vector<float>{9})) << "another primitive's steps stay";
    }
    // After a move, Undo still takes back the front of the list: the step
    // now last.
    s.createPrimitive(SPHERE, 1, 10, 10, 0);
    for (float x : {1, 2, 3}) s.addTransformation(TRANSLATE, x, 0, 0, 0);
    // Turns 1, 2, 3 into 1, 3, 2; the undo then removes 2, although 3 was added last.
    ASSERT_TRUE(s.swapSteps(2));
    s.undoTransformation();
    EXPECT_EQ(stepsDone(s), (std::vector<float>{1, 3}));
    // Two steps are left, so 0 and 3 lie just outside the valid numbers 1 and 2 and give null.
    EXPECT_EQ(s.currentPrimitive()->step(0), nullptr);
    EXPECT_EQ(s.currentPrimitive()->step(3), nullptr);
}

// A copy owns its own list: after p drops its ROTATE, q still holds both, in the same order. With
// a shared list the size would be 1.
TEST_F(SceneTest, CopyingAPrimitiveCopiesItsList) {
    Primitive p(3, SPHERE, 1, 10, 10, 0);
    p.addTransformation(TRANSLATE, 1, 0, 0, 0);
    p.addTransformation(ROTATE, 0, 0, 1, 45);
    Primitive q = p;
    p.undoTransformation();
    ASSERT_EQ(q.transformations.size(), 2u);
    EXPECT_EQ(q.transformations.front().type, ROTATE);
    EXPECT_EQ(q.transformations.back().type, TRANSLATE);
}

}  // namespace
