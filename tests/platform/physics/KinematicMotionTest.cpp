#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

/// Moves its object every frame at a steady speed and turn, as a rotor carries its slappers.
struct SteadyMover : Component {
    Vector3 velocity{6.0f, 0.0f, 0.0f};
    float degreesPerSecond = 90.0f;
    void OnFrame(float deltaTime) override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + velocity * deltaTime);
        t.Rotate({0.0f, degreesPerSecond * deltaTime, 0.0f});
    }
};

RigidBodySettings Kinematic() {
    RigidBodySettings s;
    s.isKinematic = true;
    s.useGravity = false;
    return s;
}

// Frame times of 60, 144 and 30 frames a second against steps of 0.02 s, and one step a frame.
const auto kFrameTimes = ::testing::Values(1.0f / 60.0f, 1.0f / 144.0f, 1.0f / 30.0f, 0.02f);

class KinematicMotion : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

// A body moved once a frame used to reach Bullet once a step: at 60 frames a second it read
// 5 m/s on four steps of five and 10 m/s on the fifth, and at 30 it read 0 and 10 by turns.
// The velocity read after a frame is its last step's (at 30 frames a second, every other step).
TEST_P(KinematicMotion, ReachesBulletAtItsTrueVelocityOnEveryStep) {
    const float frame = GetParam();
    SceneObject& moving = Object("moving", {0.0f, 0.0f, 0.0f});
    Sphere(moving, 0.2f);
    RigidBody& body = Body(moving, Kinematic());
    moving.AddComponent<SteadyMover>();
    Step(3, frame);  // under way
    uint64_t steps = World().GetStats().steps;
    int sampled = 0;
    for (int i = 0; i < static_cast<int>(std::lround(1.0f / frame)); ++i) {  // one second
        Step(1, frame);
        if (World().GetStats().steps == steps) {
            continue;  // a frame shorter than a step may run none
        }
        steps = World().GetStats().steps;
        ++sampled;
        SCOPED_TRACE(i);
        EXPECT_NEAR(body.Velocity().x, 6.0f, 0.01f);
        EXPECT_NEAR(body.Velocity().z, 0.0f, 0.01f);
        EXPECT_NEAR(body.AngularVelocity().y, glm::radians(90.0f), 0.01f);
    }
    EXPECT_GE(sampled, 25);
}

TEST_P(KinematicMotion, ComesToRestWhenItsTransformStops) {
    const float frame = GetParam();
    SceneObject& moving = Object("moving", {0.0f, 0.0f, 0.0f});
    Sphere(moving, 0.2f);
    RigidBody& body = Body(moving, Kinematic());
    auto& mover = moving.AddComponent<SteadyMover>();
    Step(static_cast<int>(0.5f / frame), frame);
    mover.SetEnabled(false);
    Step(static_cast<int>(0.1f / frame) + 2, frame);
    EXPECT_EQ(body.Velocity(), Vector3{0.0f});
    EXPECT_EQ(body.AngularVelocity(), Vector3{0.0f});
}

// Moved by Bullet during a step, a body's child is put with it at the next step, not spread
// over the frame as the moves of the frame's logic are.
TEST_P(KinematicMotion, KeepsUpStepByStepWithTheBodyThatCarriesIt) {
    const float frame = GetParam();
    SceneObject& carrier = Object("carrier", {0.0f, 0.0f, 0.0f});
    RigidBodySettings floating;
    floating.useGravity = false;
    floating.drag = 0.0f;
    RigidBody& carrierBody = Body(carrier, floating);
    carrierBody.SetVelocity({0.0f, 0.0f, 3.0f});
    SceneObject& rider = Object("rider", {0.0f, 1.0f, 0.0f}, &carrier.GetTransform());
    RigidBody& riderBody = Body(rider, Kinematic());
    Step(3, frame);
    uint64_t steps = World().GetStats().steps;
    for (int i = 0; i < static_cast<int>(std::lround(0.5f / frame)); ++i) {
        Step(1, frame);
        if (World().GetStats().steps == steps) {
            continue;
        }
        steps = World().GetStats().steps;
        SCOPED_TRACE(i);
        EXPECT_NEAR(riderBody.Velocity().z, 3.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, KinematicMotion, kFrameTimes);

/// A rotor's arm as the slappers build it: under a turning rotor, a kinematic wrist and,
/// hanging from it on a joint, a hand held kinematic for half a second and then let go.
class HandOnATurningArm : public PhysicsFixture, public ::testing::WithParamInterface<float> {
  protected:
    static constexpr float kReach = 2.7f;   // m from the rotor's axis to the hand
    static constexpr float kHinge = 0.35f;  // m from the wrist to the hand
    static constexpr float kTurn = 180.0f;  // degrees a second: 8.5 m/s at the hand
    static constexpr Vector3 kAnchor{0.0f, 0.0f, -kHinge};

    void SetUp() override {
        SceneObject& rotor = Object("rotor", {0.0f, 1.0f, 0.0f});
        auto& turn = rotor.AddComponent<SteadyMover>();
        turn.velocity = Vector3{0.0f};
        turn.degreesPerSecond = kTurn;
        wrist = &Object("wrist", {0.0f, 1.5f, kReach - kHinge}, &rotor.GetTransform());
        Body(*wrist, Kinematic());
        hand = &Object("hand", {0.0f, 1.5f, kReach}, &rotor.GetTransform());
        Box(*hand, {0.3f, 0.1f, 0.3f});
        RigidBodySettings held;
        held.mass = 0.4f;
        held.isKinematic = true;
        held.useGravity = false;
        held.drag = 2.0f;
        held.angularDrag = 6.0f;
        handBody = &Body(*hand, held);
        auto& joint = hand->AddComponent<CharacterJoint>();
        joint.SetConnectedBody(wrist->GetComponent<RigidBody>());
        joint.SetAnchor(kAnchor);
        joint.SetAxis({0.0f, 0.0f, 1.0f});
        joint.SetSwingAxis({0.0f, 1.0f, 0.0f});
        joint.SetLowTwistLimit({-10.0f, 1.0f, 0.0f});
        joint.SetHighTwistLimit({10.0f, 1.0f, 0.0f});
        joint.SetSwing1Limit({25.0f, 1.0f, 0.0f});
        joint.SetSwing2Limit({15.0f, 1.0f, 0.0f});
    }

    /// How far the hand's end of the joint is from the wrist, as drawn.
    float Gap() const {
        return glm::length(hand->GetTransform().TransformPoint(kAnchor) -
                           wrist->GetTransform().Position());
    }

    SceneObject* wrist = nullptr;
    SceneObject* hand = nullptr;
    RigidBody* handBody = nullptr;
};

// Moved with its turning parent and pulled by its joint as well, the hand ran ahead of the
// wrist by its speed times a step over the joint's error reduction (0.2): 0.85 m here, five
// steps of the arm's motion. Bullet moves a dynamic body to the end of a step from kinematic
// poses that hold during it, so as drawn the hand may be up to one step ahead of the wrist.
TEST_P(HandOnATurningArm, StaysAtTheWristAfterItIsLetGo) {
    const float frame = GetParam();
    const auto frames = [&](float seconds) { return static_cast<int>(seconds / frame); };
    Step(frames(0.5f), frame);
    EXPECT_LT(Gap(), 0.01f) << "held";
    handBody->SetKinematic(false);
    float widest = 0.0f;
    for (int i = 0; i < frames(2.0f); ++i) {
        Step(1, frame);
        widest = std::max(widest, Gap());
    }
    const float armSpeed = glm::radians(kTurn) * kReach;
    EXPECT_LT(widest, armSpeed * kStep);
    // It goes round with the arm, not faster.
    EXPECT_LT(glm::length(handBody->Velocity()), 1.1f * armSpeed);
    EXPECT_GT(glm::length(handBody->Velocity()), 0.8f * armSpeed);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HandOnATurningArm, kFrameTimes);

// Moving it with its parent as well as by its own velocity would count the motion twice.
TEST_F(PhysicsFixture, ABodyCarriedOnlyByItsParentsMoveIsLeftToThePhysics) {
    SceneObject& holder = Object("holder", {0.0f, 0.0f, 0.0f});
    SceneObject& ball = Object("ball", {1.0f, 0.0f, 0.0f}, &holder.GetTransform());
    Sphere(ball, 0.2f);
    RigidBodySettings floating;
    floating.useGravity = false;
    floating.drag = 0.0f;
    RigidBody& body = Body(ball, floating);
    body.SetVelocity({0.0f, 1.0f, 0.0f});
    StepPhysics(1);
    holder.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    StepPhysics(1);
    EXPECT_TRUE(math::Approximately(ball.GetTransform().Position(), {1.0f, 2.0f * kStep, 0.0f}));
    // Placed by game code, through its own pose, it goes there.
    ball.GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    StepPhysics(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, -1.0f, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 5.0f, 1e-5f);
    EXPECT_FALSE(body.IsSleeping());
}

}  // namespace
