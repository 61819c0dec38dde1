#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathConventions, PositiveTurnAboutUpTakesForwardTowardRight) {
    ExpectNear(math::AngleAxis(90.0f, math::kUp) * math::kForward, math::kRight);
    ExpectNear(math::Euler(0.0f, 90.0f, 0.0f) * math::kForward, math::kRight);
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
    // z first takes right to up, then x takes up to forward; in x-first order right would stay
    // right and z would then take it to up.
    ExpectNear(math::Euler(90.0f, 0.0f, 90.0f) * math::kRight, math::kForward);
    const Quaternion composed = math::AngleAxis(30.0f, math::kUp) *
                                math::AngleAxis(40.0f, math::kRight) *
                                math::AngleAxis(50.0f, math::kForward);
    EXPECT_NEAR(math::Angle(math::Euler(40.0f, 30.0f, 50.0f), composed), 0.0f, 1e-3f);
}

TEST(MathConventions, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{10, 20, 60}, {10, 20, 60}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, -20, -60}, {350, 340, 300}},
        {{45, 300, 170}, {45, 300, 170}},
        {{0, 450, 0}, {0, 90, 0}},
        // An x beyond 90 is read back as the equivalent rotation with x in [-90, 90].
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        ExpectNear(math::EulerAngles(math::Euler(c.in)), c.out, 2e-3f);
    }
}

TEST(MathConventions, VectorsEqualBelowTheSquaredThreshold) {
    EXPECT_TRUE(math::Approximately({1, 2, 3}, {1.0f + 9e-6f, 2, 3}));   // 8.1e-11
    EXPECT_FALSE(math::Approximately({1, 2, 3}, {1.0f + 2e-5f, 2, 3}));  // 4e-10
    EXPECT_FALSE(math::Approximately({0, 0, 0}, {1e-5f, 0, 0}));         // 1e-10 is not below
}

TEST(MathConventions, RotationInterpolation) {
    const Quaternion a = math::kIdentity;
    const Quaternion b = math::AngleAxis(90.0f, math::kUp);
    EXPECT_NEAR(math::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::Slerp(a, b, 0.5f), math::AngleAxis(45.0f, math::kUp)), 0, 1e-2f);
    EXPECT_NEAR(math::Angle(math::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f);
    EXPECT_NEAR(math::Angle(math::SlerpUnclamped(a, b, 2.0f), math::AngleAxis(180.0f, math::kUp)),
                0.0f, 1e-2f);
    const Quaternion half = math::Lerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_NEAR(math::Angle(half, math::AngleAxis(45.0f, math::kUp)), 0.0f, 1e-2f);
    // The shorter arc: -b is the same rotation as b.
    EXPECT_NEAR(math::Angle(math::Lerp(a, -b, 1.0f), b), 0.0f, 1e-2f);
}

}  // namespace
