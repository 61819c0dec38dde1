/*
 * Builds small curves key by key and checks the values read at, between and beyond the keys.
 */
#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"

namespace {

TEST(AnimationCurve, PassesThroughEveryKeyAndHoldsItsEnds) {
    AnimationCurve curve;
    curve.AddKey(1.0f, 2.0f);
    curve.AddKey(0.0f, 0.0f);  // keys are kept in time order
    curve.AddKey(3.0f, -1.0f);
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.FirstKey().time, 0.0f);
    EXPECT_EQ(curve.Key(1).value, 2.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), -1.0f);
    // Times outside the keys read the nearest end key's value, with no extrapolation.
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), -1.0f);
    // The middle key's tangent is the slope between its neighbours: (-1 - 0) / 3.
    EXPECT_FLOAT_EQ(curve.Key(1).outTangent, -1.0f / 3.0f);
}

TEST(AnimationCurve, TwoKeysMakeAStraightLineAndNoKeysReadZero) {
    AnimationCurve line;
    line.AddKey(0.0f, 1.0f);
    line.AddKey(2.0f, 5.0f);
    for (float t : {0.25f, 0.5f, 1.0f, 1.75f}) {
        // The slope is (5 - 1) / 2 = 2, so t = 0.5 must read 2.
        EXPECT_NEAR(line.Evaluate(t), 1.0f + 2.0f * t, 1e-6f);
    }
    // A curve without keys can still be evaluated.
    EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f);
}

}  // namespace
