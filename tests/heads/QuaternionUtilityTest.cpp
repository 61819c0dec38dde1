/*
 * Checks the quaternion helpers: conversion between angular velocity and quaternion derivative,
 * integration over time, and smooth damping toward a target. Results are compared with written-out
 * formulas or known angles, and steps of zero length must return the input unchanged.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "heads/QuaternionUtility.h"
#include "platform/math/Math.h"

namespace {

// Compares component by component, so q and -q count as different although they are the same
// rotation.
void ExpectNear(const Quaternion& a, const Quaternion& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

TEST(QuaternionUtility, TheDerivativeFollowsTheWrittenOutProductAndTurnsBackIntoTheVelocity) {
    const Quaternion q = math::Euler(20.0f, 35.0f, -10.0f);
    const Vector3 w{0.3f, -1.2f, 2.0f};
    const Quaternion d = QuaternionUtility::AngVelToDeriv(q, w);
    // These lines write out half the product of the velocity, taken as a quaternion with zero w,
    // and q. The velocity stands on the left, which means it is given in world axes.
    EXPECT_FLOAT_EQ(d.x, 0.5f * (q.w * w.x + q.z * w.y - q.y * w.z));
    EXPECT_FLOAT_EQ(d.y, 0.5f * (q.w * w.y + q.x * w.z - q.z * w.x));
    EXPECT_FLOAT_EQ(d.z, 0.5f * (q.w * w.z + q.y * w.x - q.x * w.y));
    EXPECT_FLOAT_EQ(d.w, 0.5f * (-q.x * w.x - q.y * w.y - q.z * w.z));
    const Vector3 back = QuaternionUtility::DerivToAngVel(q, d);
    EXPECT_NEAR(back.x, w.x, 1e-5f);
    EXPECT_NEAR(back.y, w.y, 1e-5f);
    EXPECT_NEAR(back.z, w.z, 1e-5f);
}

TEST(QuaternionUtility, IntegrationTurnsAboutTheWorldAxisAndSkipsAnEmptyStep) {
    Quaternion q = math::kIdentity;
    const Vector3 spin{0.0f, math::kDegToRad * 90.0f, 0.0f};  // 90 degrees per second about up
    // 1000 steps of 0.001 s at 90 degrees per second add up to a quarter turn.
    for (int i = 0; i < 1000; ++i) {
        q = QuaternionUtility::IntegrateRotation(q, spin, 0.001f);
    }
    EXPECT_NEAR(math::Angle(q, math::AngleAxis(90.0f, math::kUp)), 0.0f, 0.1f);
    const Quaternion start = math::Euler(10.0f, 0.0f, 0.0f);
    const Quaternion same = QuaternionUtility::IntegrateRotation(start, spin, 0.0f);
    EXPECT_EQ(same, start);
    // A quaternion of length zero cannot be normalised without dividing by zero, so it has to come
    // back unchanged.
    EXPECT_EQ(QuaternionUtility::IntegrateRotation(Quaternion{0, 0, 0, 0}, spin, 0.1f),
              (Quaternion{0, 0, 0, 0}));
}

TEST(QuaternionUtility, SmoothDampSettlesOnTheTargetAlongTheShorterArc) {
    // From -30 to 60 degrees the short way is 90 degrees. With the start's sign flipped, plain
    // blending of the components would go the other way round, through 270, and the angle would
    // grow at first.
    const Quaternion target = math::AngleAxis(60.0f, math::kUp);
    // The same rotation written with the opposite sign: the damping must not take the long way.
    Quaternion rot = -math::AngleAxis(-30.0f, math::kUp);
    Quaternion deriv{0, 0, 0, 0};
    float previous = math::Angle(rot, target);
    for (int i = 0; i < 200; ++i) {
        // The derivative is updated by the call and carried into the next one. The 200 steps cover
        // 4 s, twenty times the smoothing time.
        rot = QuaternionUtility::SmoothDamp(rot, target, deriv, 0.2f, 0.02f);
        const float angle = math::Angle(rot, target);
        EXPECT_LE(angle, previous + 1e-3f);
        previous = angle;
        // The velocity stays tangent to the unit sphere.
        EXPECT_NEAR(glm::dot(rot, deriv), 0.0f, 1e-4f);
    }
    EXPECT_LT(previous, 0.1f);
    ExpectNear(QuaternionUtility::SmoothDamp(rot, target, deriv, 0.2f, 0.0f), rot, 0.0f);
}

}  // namespace
