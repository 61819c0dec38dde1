#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

/// The body's turn about the world x axis, in degrees, from -180 to 180.
float TwistDegrees(const Transform& t) {
    const Quaternion q = t.Rotation();
    return 2.0f * std::atan2(q.x, q.w) * 180.0f / glm::pi<float>();
}

class JointLimits : public PhysicsFixture {
  protected:
    /// A ball twisting in place about x, tied to the world at its centre, without gravity.
    RigidBody& TwistingBall(float bounciness) {
        SceneObject& ball = Object("ball", {0.0f, 0.0f, 0.0f});
        Sphere(ball, 0.3f);
        RigidBodySettings s;
        s.useGravity = false;
        s.angularDrag = 0.0f;
        RigidBody& body = Body(ball, s);
        auto& joint = ball.AddComponent<CharacterJoint>();
        joint.SetLowTwistLimit({-30.0f, bounciness, 0.0f});
        joint.SetHighTwistLimit({30.0f, bounciness, 0.0f});
        StepPhysics(1);  // the joint is made at the body's present pose
        body.SetAngularVelocity({4.0f, 0.0f, 0.0f});
        return body;
    }
};

// A limit without bounce stops the body at the last step before it would cross, so "at the
// limit" means within one step's turn (4 rad/s for 0.02 s is 4.6 degrees).
constexpr float kOneStepOfTurn = 4.6f;

TEST_F(JointLimits, WithoutBouncinessTheTwistStopsAtItsLimit) {
    RigidBody& body = TwistingBall(0.0f);
    StepPhysics(25);
    EXPECT_NEAR(TwistDegrees(body.GetTransform()), 30.0f, kOneStepOfTurn);
    EXPECT_LT(std::abs(body.AngularVelocity().x), 0.5f);
}

TEST_F(JointLimits, WithFullBouncinessTheTwistRebounds) {
    RigidBody& body = TwistingBall(1.0f);
    StepPhysics(15);  // reaches the limit after about 0.13 s
    EXPECT_LT(body.AngularVelocity().x, -2.0f);
    EXPECT_LT(TwistDegrees(body.GetTransform()), 28.0f);
}

TEST_F(JointLimits, CanBeChangedWhileTheJointRuns) {
    RigidBody& body = TwistingBall(0.0f);
    auto& joint = *body.GetComponent<CharacterJoint>();
    StepPhysics(25);
    SoftJointLimit high = joint.HighTwistLimit();
    high.limit = 60.0f;
    joint.SetHighTwistLimit(high);
    body.SetAngularVelocity({4.0f, 0.0f, 0.0f});
    StepPhysics(25);
    EXPECT_NEAR(TwistDegrees(body.GetTransform()), 60.0f, kOneStepOfTurn);
    EXPECT_EQ(joint.HighTwistLimit().bounciness, 0.0f);
    EXPECT_EQ(joint.LowTwistLimit().limit, -30.0f);
}

TEST_F(JointLimits, SwingIsHeldAtItsLimit) {
    RigidBody& body = TwistingBall(0.0f);
    body.SetAngularVelocity({0.0f, -4.0f, 0.0f});  // about the swing axis
    StepPhysics(25);
    const Quaternion q = body.GetTransform().Rotation();
    EXPECT_NEAR(std::abs(2.0f * std::atan2(q.y, q.w) * 180.0f / glm::pi<float>()), 40.0f,
                kOneStepOfTurn);
}

TEST_F(PhysicsFixture, AHangingBallSwingsComesToRestAndSleeps) {
    SceneObject& ball = Object("ball", {0.0f, 0.0f, 0.0f});
    Sphere(ball, 0.3f);
    RigidBodySettings s;
    s.drag = 0.5f;
    s.angularDrag = 0.5f;
    RigidBody& body = Body(ball, s);
    auto& joint = ball.AddComponent<CharacterJoint>();
    joint.SetAnchor({0.0f, 1.0f, 0.0f});
    StepPhysics(1);
    body.AddVelocityChange({0.0f, 0.0f, -3.0f});  // towards the 70 degree twist limit

    float highest = 0.0f;
    int steps = 0;
    while (!body.IsSleeping() && steps < 1500) {
        StepPhysics(1);
        ++steps;
        highest = std::max(highest, ball.GetTransform().Position().y);
        // The anchor holds: the ball stays a metre from it.
        ASSERT_NEAR(glm::length(ball.GetTransform().Position() - Vector3(0.0f, 1.0f, 0.0f)), 1.0f,
                    0.02f);
    }
    EXPECT_GT(highest, 0.2f);  // it swung well past what the 20 degree low limit allows
    ASSERT_TRUE(body.IsSleeping()) << "still moving after " << steps << " steps";
    const Vector3 rest = ball.GetTransform().Position();
    EXPECT_NEAR(rest.y, 0.0f, 0.05f);
    StepPhysics(50);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(ball.GetTransform().Position(), rest);
}

TEST_F(PhysicsFixture, AJointBetweenTwoBodiesKeepsThemTogether) {
    SceneObject& top = Object("top", {0.0f, 2.0f, 0.0f});
    RigidBodySettings kinematic;
    kinematic.isKinematic = true;
    RigidBody& topBody = Body(top, kinematic);
    SceneObject& bottom = Object("bottom", {0.0f, 1.0f, 0.0f});
    Body(bottom);
    auto& joint = bottom.AddComponent<CharacterJoint>();
    joint.SetConnectedBody(&topBody);
    joint.SetAnchor({0.0f, 1.0f, 0.0f});
    StepPhysics(1);
    top.GetTransform().SetPosition({3.0f, 2.0f, 0.0f});  // the holder moves away at once
    StepPhysics(100);
    EXPECT_NEAR(glm::length(bottom.GetTransform().Position() - Vector3(3.0f, 2.0f, 0.0f)), 1.0f,
                0.05f);
}

}  // namespace
