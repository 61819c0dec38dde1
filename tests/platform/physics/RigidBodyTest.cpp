/*
 * Checks how rigid bodies move in the physics world and how their motion and their objects'
 * transforms stay in step. Each test builds its objects through the fixture, runs a known number
 * of steps, and compares poses, velocities or step counts with values that follow from simple
 * mechanics. Several tests change a body or its transform between runs, so the order of changes
 * and steps is part of what they check.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using RigidBodies = PhysicsFixture;

// Drag is zeroed along with gravity, so a velocity once set holds over many steps and the distance
// covered is simply velocity times time.
RigidBodySettings Floating(float mass = 1.0f) {
    RigidBodySettings s;
    s.mass = mass;
    s.useGravity = false;
    s.drag = 0.0f;
    s.angularDrag = 0.0f;
    return s;
}

class VelocityChange : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(VelocityChange, GivesThatVelocityWhateverTheMass) {
    SceneObject& part = Object("part", {0.0f, 0.0f, 0.0f});
    Sphere(part, 0.2f);
    RigidBody& body = Body(part, Floating(GetParam()));
    body.AddVelocityChange({0.0f, 3.325f, 2.5f});
    // Read before any step has run: the change must show at once, not at the next step.
    EXPECT_EQ(body.Velocity(), Vector3(0.0f, 3.325f, 2.5f));
    StepPhysics(10);
    EXPECT_TRUE(math::Approximately(body.Velocity(), {0.0f, 3.325f, 2.5f}));
    // At 2.5 m/s, ten steps of 0.02 s carry the part 0.5 m.
    EXPECT_NEAR(part.GetTransform().Position().z, 2.5f * 10 * kStep, 1e-4f);
}

// The heaviest body is 1600 times the lightest, so a change that was divided by mass would miss
// the expected velocity at both ends.
INSTANTIATE_TEST_SUITE_P(Masses, VelocityChange, ::testing::Values(0.05f, 1.0f, 80.0f));

TEST_F(RigidBodies, GravityMovesDynamicBodiesOnlyAndWritesTheirPoseBack) {
    SceneObject& falling = Object("falling", {0.0f, 10.0f, 0.0f});
    Body(falling);
    SceneObject& floating = Object("floating", {2.0f, 10.0f, 0.0f});
    Body(floating, Floating());
    StepPhysics(50);  // one second
    // The closed formula gives a height of 5.095 m. Stepping updates the velocity before the
    // position, which without drag adds about 0.1 m of fall, hence the wide tolerance.
    EXPECT_NEAR(falling.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating.GetTransform().Position(), Vector3(2.0f, 10.0f, 0.0f));
}

TEST_F(RigidBodies, SwitchesBetweenKinematicAndDynamicMidRun) {
    SceneObject& part = Object("part", {0.0f, 10.0f, 0.0f});
    Sphere(part, 0.2f);
    RigidBody& body = Body(part);
    StepPhysics(25);
    const float fallen = part.GetTransform().Position().y;
    // Half a second of free fall is about 1.2 m and 4.9 m/s. These are assertions because the rest
    // means nothing unless the body was really falling.
    ASSERT_LT(fallen, 9.0f);
    ASSERT_LT(body.Velocity().y, -4.0f);

    body.SetKinematic(true);
    StepPhysics(25);
    EXPECT_EQ(part.GetTransform().Position().y, fallen);
    EXPECT_TRUE(body.IsSleeping());  // a kinematic body is never simulated

    // Moved by its transform while kinematic, it stays where it was put.
    part.GetTransform().SetPosition({1.0f, 20.0f, 0.0f});
    StepPhysics(5);
    EXPECT_EQ(part.GetTransform().Position(), Vector3(1.0f, 20.0f, 0.0f));

    // The speed gathered before the switch must not come back: a single step from rest gives only
    // 9.81 * 0.02, about 0.196 m/s downwards.
    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));  // starts at rest
    StepPhysics(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, 1e-3f);
    EXPECT_LT(part.GetTransform().Position().y, 20.0f);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidBodies, AngularVelocityIsHeldAtTheCap) {
    SceneObject& part = Object("part", {0.0f, 0.0f, 0.0f});
    Box(part, {0.2f, 0.2f, 0.2f});
    RigidBody& body = Body(part, Floating());
    body.SetAngularVelocity({500.0f, 0.0f, 0.0f});
    // The default cap is 7 rad/s, and it already applies when the velocity is set, before any
    // step.
    EXPECT_FLOAT_EQ(glm::length(body.AngularVelocity()), 7.0f);
    body.SetMaxAngularVelocity(50.0f);
    // Set again because the first request was cut to 7; raising the cap does not bring the 500
    // back.
    body.SetAngularVelocity({500.0f, 0.0f, 0.0f});
    // Three steps at 50 rad/s turn the box by 3 rad, about 172 degrees, far beyond the 10 degrees
    // asked for below.
    StepPhysics(3);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 50.0f, 1e-3f);
    // The pose turned: about 50 rad/s for three steps.
    EXPECT_GT(math::Angle(part.GetTransform().Rotation(), Quaternion{1.0f, 0.0f, 0.0f, 0.0f}),
              10.0f);
}

TEST_F(RigidBodies, ABodyMovedByGameCodeIsTeleportedAndKeepsItsVelocity) {
    SceneObject& part = Object("part", {0.0f, 0.0f, 0.0f});
    RigidBody& body = Body(part, Floating());
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    StepPhysics(5);
    // The five steps before had carried the part to x = 0.1. Setting the position replaces that
    // too, so one more step at 1 m/s must end at x = 0.02, not 0.12.
    part.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    StepPhysics(1);
    EXPECT_NEAR(part.GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(part.GetTransform().Position().x, kStep, 1e-5f);
    EXPECT_TRUE(math::Approximately(body.Velocity(), {1.0f, 0.0f, 0.0f}));
}

TEST_F(RigidBodies, ALongFrameRunsAtMostTheCappedNumberOfSteps) {
    Object("part", {0.0f, 0.0f, 0.0f}).AddComponent<RigidBody>();
    World().ResetStats();
    Step(1, 0.05f);
    EXPECT_EQ(World().GetStats().steps, 2u);  // 0.01 s left over for the next frame
    // The 0.01 s kept from the last frame and this 0.01 s add up to one full step.
    Step(1, 0.01f);
    EXPECT_EQ(World().GetStats().steps, 3u);
    // Ten seconds would need 500 steps, so the cap decides the count.
    Step(1, 10.0f);
    EXPECT_EQ(World().GetStats().steps, 3u + World().Settings().maxStepsPerFrame);
    // A frame of no length would still run steps if the time beyond the cap had been carried over,
    // so this shows that it is dropped.
    Step(1, 0.0f);
    EXPECT_EQ(World().GetStats().steps, 3u + World().Settings().maxStepsPerFrame);
}

TEST_F(RigidBodies, LeaveTheWorldWhenTheirObjectIsDeactivated) {
    SceneObject& part = Object("part", {0.0f, 10.0f, 0.0f});
    RigidBody& body = Body(part);
    part.SetActive(false);
    StepPhysics(10);
    EXPECT_EQ(part.GetTransform().Position().y, 10.0f);
    part.SetActive(true);
    StepPhysics(10);
    EXPECT_LT(part.GetTransform().Position().y, 10.0f);
    EXPECT_LT(body.Velocity().y, 0.0f);
}

}  // namespace
