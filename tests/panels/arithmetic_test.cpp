// Cell texts and the animation's arithmetic, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "panels/internal.h"

namespace {

TEST(FormatMatrixValue, TwoDecimalsWithoutTrailingZeros) {
    const struct {
        float v;
        const char* text;
    } cases[] = {
        {1, "1"},
        {0, "0"},
        {0.5f, "0.5"},
        {-2.25f, "-2.25"},
        {10, "10"},
        {100, "100"},
        {0.999f, "1"},
        {123.456f, "123.46"},
        {-0.001f, "-0"},
        {-0.0f, "-0"},
        {0.004f, "0"},
        {0.1f, "0.1"},
        {1.05f, "1.05"},
        {-1000.5f, "-1000.5"},
        {3.0e38f, "300000000549775575777803994281145270272"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatMatrixValue(c.v), c.text) << "value " << c.v;
}

TEST(FormatMatrixValue, NonFiniteKeepsItsText) {
    // A product of huge scalings overflows in GL; the text must stay whole.
    EXPECT_EQ(formatMatrixValue(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(formatMatrixValue(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(ClampMatrixElement, ResiduesBecomeZero) {
    EXPECT_EQ(clampMatrixElement(-4.371139e-8f), 0.0f);  // cos 90 degrees in single precision
    EXPECT_EQ(clampMatrixElement(MATRIX_EPSILON), 0.0f);
    EXPECT_EQ(clampMatrixElement(-MATRIX_EPSILON), 0.0f);
    EXPECT_FALSE(std::signbit(clampMatrixElement(-1e-7f))) << "no -0 left behind";
    EXPECT_EQ(clampMatrixElement(2e-6f), 2e-6f);
    EXPECT_EQ(clampMatrixElement(-0.001f), -0.001f);
    EXPECT_EQ(formatMatrixValue(clampMatrixElement(-4.371139e-8f)), "0");
}

TEST(StepFraction, FiftyEqualSteps) {
    EXPECT_FLOAT_EQ(stepFraction(0), 0.02f);
    EXPECT_FLOAT_EQ(stepFraction(24), 0.5f);
    EXPECT_EQ(stepFraction(ANIM_STEPS - 1), 1.0f) << "the last step lands exactly";
}

TEST(StepDelay, EachStepWaitsOnlyForWhatIsLeftUntilItIsDue) {
    const int nearWrap = std::numeric_limits<int>::max() - 50;
    const struct {
        const char* what;
        int start, step, now, delay;
    } cases[] = {
        {"the press arms the first step", 1000, 0, 1000, 40},
        {"on time", 1000, 0, 1040, 0},
        {"next step armed on time", 1000, 1, 1040, 40},
        {"last step armed on time", 1000, 49, 2960, 40},
        {"late by part of a step", 1000, 1, 1055, 25},
        {"late by exactly a step", 1000, 1, 1080, 0},
        {"late by several steps", 1000, 3, 1300, 0},
        {"late by the whole chain", 1000, 49, 9000, 0},
        {"never more than a period", 1000, 1, 1030, 40},
        {"clock stands still", 1000, 5, 1000, 40},
        {"clock steps back", 1000, 5, 900, 40},
        {"clock wraps, on time", nearWrap, 1, std::numeric_limits<int>::min() + 29, 0},
        {"clock wraps, early", nearWrap, 2, std::numeric_limits<int>::min() + 29, 40},
        {"clock wraps, late by part", nearWrap, 2, std::numeric_limits<int>::min() + 49, 20},
        {"start at zero", 0, 10, 430, 10},
        {"negative readings", -500, 0, -470, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(stepDelayMs(c.start, c.step, c.now), c.delay) << c.what;
}

TEST(StepDelay, ChainOfLateStepsEndsWhenTheLastIsDue) {
    // A frame of 100 ms is drawn whenever the next step is not due yet; the
    // chain run as its timers would.
    int now = 0, frames = 0;
    for (int step = 0; step < ANIM_STEPS; step++) {
        now += stepDelayMs(0, step, now);
        EXPECT_GE(now, (step + 1) * ANIM_PERIOD_MS) << "step " << step + 1 << " ran early";
        if (step < ANIM_STEPS - 1 && stepDelayMs(0, step + 1, now) > 0) {
            now += 100;
            frames++;
        }
    }
    EXPECT_LE(now, ANIM_STEPS * ANIM_PERIOD_MS + 100);
    EXPECT_LT(frames, ANIM_STEPS - 1) << "late steps run back to back";
}

struct PartialCase {
    int type;
    bool undo;
    int step;  // 1-based, as a user counts them
    float x, y, z, angle;
    Transformation expected;
};

TEST(PartialTransformation, TableOfDoAndUndo) {
    const PartialCase cases[] = {
        {TRANSLATE, false, 1, 5, 0, 0, 0, {TRANSLATE, 0.1f, 0, 0, 0}},
        {TRANSLATE, false, 25, 5, 0, 0, 0, {TRANSLATE, 2.5f, 0, 0, 0}},
        {TRANSLATE, false, 50, 5, -4, 2, 0, {TRANSLATE, 5, -4, 2, 0}},
        {TRANSLATE, true, 1, 5, 0, 0, 0, {TRANSLATE, 4.9f, 0, 0, 0}},
        {TRANSLATE, true, 50, 5, 1, 1, 0, {TRANSLATE, 0, 0, 0, 0}},
        {ROTATE, false, 1, 0, 1, 0, 90, {ROTATE, 0, 1, 0, 1.8f}},
        {ROTATE, false, 25, 0, 1, 0, 90, {ROTATE, 0, 1, 0, 45}},
        {ROTATE, false, 50, 0, 1, 0, 90, {ROTATE, 0, 1, 0, 90}},
        {ROTATE, true, 1, 0, 1, 0, 90, {ROTATE, 0, 1, 0, 88.2f}},
        {ROTATE, true, 50, 0, 1, 0, 90, {ROTATE, 0, 1, 0, 0}},
        {SCALE, false, 1, 2, 2, 2, 0, {SCALE, 1.02f, 1.02f, 1.02f, 0}},
        {SCALE, false, 25, 2, 2, 0.5f, 0, {SCALE, 1.5f, 1.5f, 0.75f, 0}},
        {SCALE, false, 50, 3, 0.5f, 1, 0, {SCALE, 3, 0.5f, 1, 0}},
        {SCALE, true, 1, 2, 2, 2, 0, {SCALE, 1.98f, 1.98f, 1.98f, 0}},
        {SCALE, true, 50, 2, 2, 2, 0, {SCALE, 1, 1, 1, 0}},
        // A code without effect, loaded from a file, is carried unchanged.
        {7, true, 10, 1, 2, 3, 4, {7, 1, 2, 3, 4}},
        {0, true, 1, 1, 2, 3, 4, {0, 1, 2, 3, 4}},
    };
    for (const PartialCase& c : cases) {
        const Transformation p =
            partialTransformation(c.type, c.undo, stepFraction(c.step - 1), c.x, c.y, c.z, c.angle);
        SCOPED_TRACE(::testing::Message() << "type " << c.type << (c.undo ? " undo" : " do") << " step " << c.step);
        EXPECT_EQ(p.type, c.expected.type);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
        EXPECT_FLOAT_EQ(p.angle, c.expected.angle);
    }
}

TEST(PartialTransformation, StepsWorkedOutByHand) {
    // From the float inputs, each product taken exactly and rounded once to
    // float. Step 7 of an Undo of 123.456 degrees: 123.456f = 123.456001282,
    // 1 - 0.14f = 0.859999999404, product 106.172161029, the nearest float
    // 106.172157 (float arithmetic gives 106.172165). Step 37 of a Do of a
    // scaling by 3.3: 1 + (3.29999995232 - 1) x 0.740000009537 = 2.70199998665,
    // stored as 2.7019999 (float arithmetic gives 2.70200014). Step 25 of the
    // same: 2.14999997616 lies halfway between two floats and goes to the even
    // one, 2.15000010.
    EXPECT_EQ(stepFraction(6), 0.14f);
    EXPECT_EQ(stepFraction(36), 0.74f);
    EXPECT_EQ(partialTransformation(ROTATE, true, stepFraction(6), 0, 1, 0, 123.456f).angle, 106.172157f);
    EXPECT_EQ(partialTransformation(SCALE, false, stepFraction(36), 3.3f, 1, 1, 0).x, 2.7019999f);
    EXPECT_EQ(partialTransformation(SCALE, false, stepFraction(24), 3.3f, 1, 1, 0).x, 2.15000010f);
    // 0.0199999996 x 0.333333343 = 0.00666666672, and 0.980000000 x -7.76999998.
    EXPECT_EQ(partialTransformation(TRANSLATE, false, stepFraction(0), 1.0f / 3, 0, 0, 0).x, 0.00666666683f);
    EXPECT_EQ(partialTransformation(TRANSLATE, true, stepFraction(0), -7.77f, 0, 0, 0).x, -7.61460018f);
}

TEST(PartialTransformation, LastDoStepEqualsTheTypedValues) {
    // The completed transformation must equal what finishing at once adds.
    const float odd[] = {0.1f, 1.0f / 3, -7.77f, 1e-7f, 12345.678f};
    for (float v : odd) {
        const float t = stepFraction(ANIM_STEPS - 1);
        EXPECT_EQ(partialTransformation(TRANSLATE, false, t, v, v, v, 0).x, v);
        EXPECT_EQ(partialTransformation(SCALE, false, t, v, v, v, 0).x, v);
        EXPECT_EQ(partialTransformation(ROTATE, false, t, 0, 0, 1, v).angle, v);
    }
}

}  // namespace
