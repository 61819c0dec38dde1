/*
 * Checks how a head's skull reacts to slaps, from the release of its body through settling and the
 * turn back to rest, and how an explosion throws the bodies. Most tests serve a head, wait out its
 * appear spin and then drive the collision handler directly with a start and an end of contact.
 * The end starts a settling routine that waits for the body to come to rest, freezes it and turns
 * it back to its base rotation. The explosion tests go through the head's own hit path instead,
 * and the last test looks at the first frame, while the spin is under way.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "heads/HeadFixture.h"
#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"

namespace {

class HitResponse : public HeadFixture {
  protected:
    /// A served head past its appear spin, and its hit response.
    HeadCollisionHandler& StandingHead(const HeadRecipeSettings& settings = {}) {
        // The slaps in these tests go to the handler and not through the head's hit path, so none
        // of the 1000 hp is spent and the head cannot explode midway.
        Head& head = ServeHead(1000, Vector3{0.0f}, settings);
        Seconds(1.1f);
        return HandlerOf(head);
    }
    /// A slap contact that pushes the skull sideways, then ends.
    static void Slap(HeadCollisionHandler& handler) {
        // The start must come first: it makes the body non-kinematic, and a kinematic body does
        // not respond to a velocity change. The contact stays open afterwards, so the caller has
        // to call OnSlappingEnd.
        handler.OnSlappingStart();
        handler.rb->AddVelocityChange({3.0f, 0.0f, 0.0f});
    }
};

TEST_F(HitResponse, JointBouncinessIsClampedOnAllFourLimitsAndNothingElseChanges) {
    HeadCollisionHandler& handler = StandingHead();
    CharacterJoint& joint = *handler.headJoint;
    // One swing and one twist angle are noted so that the end of the test can show that setting
    // the bounciness left them alone.
    const float swingAngle = joint.Swing1Limit().limit;
    const float lowAngle = joint.LowTwistLimit().limit;
    for (auto [given, expected] :
         std::vector<std::pair<float, float>>{{-0.5f, 0.0f}, {3.0f, 1.0f}, {0.25f, 0.25f}}) {
        handler.SetJointBounciness(given);
        for (const SoftJointLimit& limit : {joint.Swing1Limit(), joint.Swing2Limit(),
                                            joint.HighTwistLimit(), joint.LowTwistLimit()}) {
            EXPECT_FLOAT_EQ(limit.bounciness, expected) << "given " << given;
        }
    }
    EXPECT_FLOAT_EQ(joint.Swing1Limit().limit, swingAngle);
    EXPECT_FLOAT_EQ(joint.LowTwistLimit().limit, lowAngle);
}

TEST_F(HitResponse, ASlappedPartSwingsSleepsIsFrozenOnceAndTurnsBackToRest) {
    HeadCollisionHandler& handler = StandingHead();
    RigidBody& body = *handler.rb;
    const Quaternion rest = handler.baseRotation;
    Slap(handler);
    EXPECT_FALSE(body.IsKinematic());
    // The joint has no bounce while the contact lasts and full bounce, 1, once it ends.
    EXPECT_FLOAT_EQ(handler.headJoint->Swing1Limit().bounciness, 0.0f);
    Frames(10);
    handler.OnSlappingEnd();
    EXPECT_FLOAT_EQ(handler.headJoint->Swing1Limit().bounciness, 1.0f);
    const float swung = math::Angle(body.GetTransform().Rotation(), rest);
    // Without a real swing the later checks of the turn back to rest would pass on a part that
    // never moved.
    EXPECT_GT(swung, 3.0f);

    int frame = 0;
    // The cap turns a part that never sleeps into a failed assertion instead of an endless loop.
    while (!body.IsKinematic() && frame < 1000) {
        Frames(1);
        ++frame;
    }
    ASSERT_TRUE(body.IsKinematic()) << "the part never came to rest";
    EXPECT_GT(frame, 5);
    EXPECT_EQ(body.Velocity(), Vector3{0.0f});
    // Turned toward rest at 120 degrees per second, exactly onto it within half a second.
    const float atFreeze = math::Angle(body.GetTransform().Rotation(), rest);
    // The expected angle is floored at zero because the turn stops at the rest rotation and does
    // not run past it. A part frozen closer to rest than five frames of turning is simply there.
    Frames(5);
    EXPECT_NEAR(math::Angle(body.GetTransform().Rotation(), rest),
                std::max(0.0f, atFreeze - 5 * kStep * 120.0f), 0.5f);
    Frames(18);
    EXPECT_LT(math::Angle(body.GetTransform().Rotation(), rest), 0.01f);
    // Then it wobbles slowly near rest, never far from it.
    float widest = 0.0f;
    // The wobble is held to 30 degrees per second, a quarter of the speed of the turn back, with a
    // small allowance for rounding.
    for (int i = 0; i < 200; ++i) {
        const Quaternion before = body.GetTransform().Rotation();
        Frames(1);
        EXPECT_LE(math::Angle(before, body.GetTransform().Rotation()), kStep * 30.0f + 0.01f);
        widest = std::max(widest, math::Angle(body.GetTransform().Rotation(), rest));
    }
    // The lower bound shows that the part does move; a part standing still would meet all the
    // other limits.
    EXPECT_GT(widest, 0.5f);
    EXPECT_LT(widest, 90.0f);
    EXPECT_TRUE(body.IsKinematic());
}

TEST_F(HitResponse, APartThatNeverComesToRestIsNeverFrozenOrTurned) {
    HeadRecipeSettings restless;
    // A speed cannot fall below zero, so with both thresholds at zero the body never counts as at
    // rest and the settling routine keeps waiting.
    restless.sleepLinearThreshold = 0.0f;
    restless.sleepAngularThreshold = 0.0f;
    HeadCollisionHandler& handler = StandingHead(restless);
    Slap(handler);
    Frames(10);
    handler.OnSlappingEnd();
    Seconds(5.0f);
    EXPECT_FALSE(handler.rb->IsKinematic());
    EXPECT_TRUE(handler.headRotationFixRoutine.Running());
}

TEST_F(HitResponse, TheSecondEndOfOverlappingSlapsReplacesTheSettling) {
    HeadCollisionHandler& handler = StandingHead();
    Slap(handler);
    Slap(handler);
    // The first end already starts the settling although two contacts were started: ends are not
    // matched against starts. The second end stops that routine and starts a new one under a
    // different handle.
    handler.OnSlappingEnd();
    const RoutineHandle first = handler.headRotationFixRoutine;
    ASSERT_TRUE(first.Running());
    Frames(3);
    handler.OnSlappingEnd();
    EXPECT_FALSE(first.Running());
    EXPECT_TRUE(handler.headRotationFixRoutine.Running());
    EXPECT_NE(handler.headRotationFixRoutine, first);
}

TEST_F(HitResponse, TheExplosionThrowsEveryListedBodyAlikeAndTurnsItsColliderOff) {
    HeadRecipeSettings settings;
    // An extra listed body without a collider: it is released all the same.
    RigidBody* ear = nullptr;
    Head& head = [&]() -> Head& {
        SceneObject& slot = scene().CreateObject("Slot");
        const Template recipe =
            HeadRecipe::MakeTemplate("EaredHead", settings, [&ear](const HeadParts& parts) {
                SceneObject& earObject =
                    parts.scene.CreateObject("Ear", &parts.root.GetTransform());
                RigidBodySettings kinematic;
                // The ear starts held and without gravity, so the checks below prove that the
                // explosion changed both. It becomes the third entry, after the two bodies the
                // recipe lists itself.
                kinematic.isKinematic = true;
                kinematic.useGravity = false;
                ear = &earObject.AddComponent<RigidBody>(kinematic);
                parts.skull.GetComponent<HeadCollisionHandler>()->rigidbodies.emplace_back(ear);
            });
        Head& h = *recipe.InstantiateAs<Head>(scene());
        h.SetHp(10);
        h.Prepare(slot.GetTransform());
        return h;
    }();
    Seconds(1.1f);
    HeadCollisionHandler& handler = HandlerOf(head);
    handler.FixHead();
    EXPECT_TRUE(math::Approximately(handler.back, {0.0f, 0.0f, 1.0f}));

    head.GetSlapped(10);

    ASSERT_EQ(handler.rigidbodies.size(), 3u);
    for (const Ref<RigidBody>& entry : handler.rigidbodies) {
        RigidBody& body = *entry;
        SCOPED_TRACE(body.Object().Name());
        EXPECT_FALSE(body.IsKinematic());
        EXPECT_TRUE(body.UseGravity());
        // With the back direction along +z, the lift shows in y and the push in z, and x stays
        // zero. The three bodies must get the same velocity whatever their place in the list.
        EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-5f);
        EXPECT_NEAR(body.Velocity().y, 3.325f, 1e-5f);
        EXPECT_NEAR(body.Velocity().z, 2.5f, 1e-5f);
        const Vector3 spin = body.AngularVelocity();
        // The spin is checked as a range, about the x axis alone and no faster than the body's own
        // limit.
        EXPECT_GT(spin.x, 0.0f);
        EXPECT_LE(spin.x, body.MaxAngularVelocity() + 1e-4f);
        EXPECT_EQ(spin.y, 0.0f);
        EXPECT_EQ(spin.z, 0.0f);
        if (Collider* collider = body.GetComponent<Collider>()) {
            EXPECT_FALSE(collider->Enabled());
        }
    }
    // The explosion does not stop the settling.
    EXPECT_TRUE(handler.headRotationFixRoutine.Running());
    const Vector3 before = handler.rb->GetTransform().Position();
    Frames(10);
    EXPECT_GT(handler.rb->GetTransform().Position().z, before.z + 0.3f);
}

}  // namespace

namespace {

// Turning the slot by 90 degrees about up carries +z onto +x, so the throw direction must read (1,
// 0, 0). After one frame the spin has already turned the head by more than 5 degrees; values taken
// from the turned head would miss both the direction and the slot's rotation.
TEST_F(HitResponse, RestAndThrowDirectionAreTheServedHeadsBeforeItsSpinTurnsIt) {
    SceneObject& slot = scene().CreateObject("TurnedSlot");
    slot.GetTransform().SetRotation(math::AngleAxis(90.0f, math::kUp));
    const Template recipe = HeadRecipe::MakeTemplate("TestHead", {});
    Head& head = *recipe.InstantiateAs<Head>(scene());
    head.SetHp(10);
    head.Prepare(slot.GetTransform());
    HeadCollisionHandler& handler = HandlerOf(head);
    Frames(1);
    EXPECT_NEAR(handler.back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(handler.back.z, 0.0f, 1e-5f);
    EXPECT_LT(math::Angle(handler.baseRotation, slot.GetTransform().Rotation()), 0.01f);
    EXPECT_GT(math::Angle(head.GetTransform().Rotation(), slot.GetTransform().Rotation()), 5.0f);
}

}  // namespace
