/*
 * Checks how the rotor turns and how it spaces its ring of slappers. Joining or inserting a
 * slapper gives the others new slots, which they slide to over one second with colliders off,
 * while the newcomer is placed at once. The tests step frames of 0.125 s, a fraction floats hold
 * exactly, so a turn ends on a known frame: 8 frames are one second, and 12 leave the ring at
 * rest. Speed, chaos level, trails and null input are covered as well.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "RotorFixture.h"

namespace {

using GameCenterTest = RotorFixture;

TEST_F(GameCenterTest, TurnsByFrameTimeTimesBothFactorsTimesFifty) {
    struct Case {
        float rotationSpeed, speedMultiplier, dt, degrees;
    };
    // Degrees are rotationSpeed * speedMultiplier * dt * 50, so the second case gives 1.5 * 2 * 1
    // * 50 = 150 and the last 1.25 * 1 * 0.5 * 50 = 31.25.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f, 50.0f}, Case{1.5f, 2.0f, 1.0f, 150.0f},
                          Case{1.0f, 1.0f, 0.0f, 0.0f}, Case{1.25f, 1.0f, 0.5f, 31.25f}}) {
        // Back to zero before each case, so the angle read below is the turn of one step and not
        // the sum of the cases so far.
        rotor->GetTransform().SetLocalRotation(math::kIdentity);
        rotor->UpdateRotationSpeed(c.rotationSpeed);
        rotor->UpdateSpeedMultiplier(c.speedMultiplier);
        Step(1, c.dt);
        const Vector3 euler = rotor->GetTransform().LocalEulerAngles();
        EXPECT_NEAR(euler.y, c.degrees, 1e-3f) << c.rotationSpeed << " x " << c.speedMultiplier;
        EXPECT_NEAR(euler.x, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(rotor->GetRotationSpeed(), c.rotationSpeed * c.speedMultiplier);
    }
}

TEST_F(GameCenterTest, PositiveTurnTakesForwardTowardRight) {
    Step(1, 1.8f);  // 90 degrees
    const Vector3 forward = rotor->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST_F(GameCenterTest, SlotsAreWholeDegreeSteps) {
    // The step is 360 / n with the fraction dropped: 360 / 7 = 51.4 gives 51 and 360 / 11 = 32.7
    // gives 32.
    const int steps[] = {360, 180, 120, 90, 72, 60, 51, 45, 40, 36, 32, 30};
    for (int n = 1; n <= 12; ++n) {
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(GameCenter::SlotRotation(i, n),
                      Vector3(0.0f, static_cast<float>(steps[n - 1] * i), 0.0f))
                << n << " slappers, slot " << i;
        }
    }
}

// Seven steps of 51 cover 357 degrees, so the gap from slot 6 at 306 back to slot 0 is 54 degrees
// while the others are 51.
TEST_F(GameCenterTest, SevenSlappersLeaveTheRemainderBeforeSlotZero) {
    for (int i = 0; i < 7; ++i) {
        AddSlapper();
    }
    Step(12, 0.125f);
    EXPECT_EQ(RingAngles(), (std::vector<float>{0, 51, 102, 153, 204, 255, 306}));
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(rotor->Slappers()[i]->localRotation,
                  Vector3(0.0f, 51.0f * static_cast<float>(i), 0.0f));
    }
}

TEST_F(GameCenterTest, JoiningSlapperIsParentedAtTheOriginWithCollidersAndTrailsOff) {
    Slapper& slapper = MakeSlapper();
    // A position away from the origin and trails switched on give Prepare something to undo. The
    // raised parent shows that the slapper is zeroed in the parent's space, not in the world's.
    slapper.GetTransform().SetPosition({4.0f, 1.0f, -2.0f});
    slapper.SetTrails(true);
    rotor->slapperParent->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    slapper.Prepare(rotor->slapperParent->GetTransform(), *rotor, true);
    EXPECT_EQ(slapper.GetTransform().Parent(), &rotor->slapperParent->GetTransform());
    EXPECT_EQ(slapper.GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_FALSE(slapper.colliders[0]->Enabled());
    EXPECT_FALSE(TrailsOn(slapper));
    EXPECT_TRUE(slapper.soundCreator);
    EXPECT_EQ(slapper.gameCenter.Get(), rotor);
}

TEST_F(GameCenterTest, SecondSlapperIsPlacedAtOnceAndTheFirstKeepsItsSlot) {
    Slapper& first = AddSlapper();
    Step(8, 0.125f);
    Slapper& second = AddSlapper();
    // With two in the ring the step is 180, and the newcomer takes slot 1 without a slide. Slot 0
    // is at 0 degrees for any count, so the first slapper has nowhere to go and no turn is started
    // for it.
    EXPECT_FLOAT_EQ(Angle(second), 180.0f);
    EXPECT_TRUE(CollidersOn(second));
    EXPECT_FLOAT_EQ(Angle(first), 0.0f);
    EXPECT_TRUE(CollidersOn(first));  // already on its slot: back at once
    EXPECT_FALSE(first.localRotationRoutine.Running());
    EXPECT_TRUE(first.soundCreator);
    EXPECT_FALSE(second.soundCreator);
}

TEST_F(GameCenterTest, FourthSlapperMakesTheOthersSlideWithCollidersOff) {
    for (int i = 0; i < 3; ++i) {
        AddSlapper();
    }
    Step(12, 0.125f);
    EXPECT_EQ(RingAngles(), (std::vector<float>{0, 120, 240}));
    Slapper& fourth = AddSlapper();
    // The step shrinks from 120 to 90: the newcomer lands on 3 * 90 = 270, the second slides 120
    // to 90 and the third 240 to 180.
    EXPECT_FLOAT_EQ(Angle(fourth), 270.0f);
    EXPECT_TRUE(CollidersOn(fourth));
    const Slapper& second = *rotor->Slappers()[1];
    const Slapper& third = *rotor->Slappers()[2];
    EXPECT_TRUE(CollidersOn(*rotor->Slappers()[0]));  // slot 0 does not move
    EXPECT_FALSE(CollidersOn(second));
    Step(4, 0.125f);
    EXPECT_NEAR(Angle(second), 105.0f, 1.0f);  // halfway, nlerp
    EXPECT_FALSE(CollidersOn(second));
    EXPECT_FALSE(CollidersOn(third));
    Step(4, 0.125f);
    EXPECT_EQ(RingAngles(), (std::vector<float>{0, 90, 180, 270}));
    EXPECT_TRUE(CollidersOn(second));
    EXPECT_TRUE(CollidersOn(third));
}

TEST_F(GameCenterTest, InsertAtIndexZeroMakesASoundCreatorAndShiftsTheRing) {
    Slapper& a = AddSlapper();
    Slapper& b = AddSlapper();
    Step(12, 0.125f);
    Slapper& inserted = MakeSlapper(SlapperType::Kick);
    // The third argument is the angle the slapper starts from, not its slot. From 90 it slides to
    // slot 0, while a goes from 0 to 120 and b from 180 to 240.
    rotor->InsertSlapper(&inserted, 0, {0.0f, 90.0f, 0.0f});
    EXPECT_FLOAT_EQ(Angle(inserted), 90.0f);
    EXPECT_TRUE(inserted.soundCreator);
    EXPECT_TRUE(a.soundCreator);  // keeps its own flag
    EXPECT_FALSE(b.soundCreator);
    ASSERT_EQ(rotor->Slappers().size(), 3u);
    EXPECT_EQ(rotor->Slappers()[0].Get(), &inserted);
    EXPECT_EQ(rotor->Slappers()[1].Get(), &a);
    Step(8, 0.125f);
    EXPECT_EQ(RingAngles(), (std::vector<float>{0, 120, 240}));
    EXPECT_TRUE(CollidersOn(inserted) && CollidersOn(a) && CollidersOn(b));

    Slapper& behind = MakeSlapper();
    // The sound flag depends on the index of the insert: index 0 sets it, index 2 does not.
    rotor->InsertSlapper(&behind, 2, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(behind.soundCreator);
}

TEST_F(GameCenterTest, AnAddWithinASecondRetargetsTurnsInProgress) {
    AddSlapper();
    AddSlapper();
    Step(12, 0.125f);
    AddSlapper();  // second turns 180 -> 120
    Slapper& second = *rotor->Slappers()[1];
    Step(4, 0.125f);
    ASSERT_TRUE(second.localRotationRoutine.Running());
    EXPECT_FALSE(CollidersOn(second));
    AddSlapper();                      // retargeted to 90, same turn
    EXPECT_TRUE(CollidersOn(second));  // back at once: the running turn is not restarted
    // localRotation holds the target, and the running turn follows it when it changes. That is why
    // the turn can end on 90 although it set out for 120, and why it keeps its original end time.
    EXPECT_EQ(second.localRotation, Vector3(0.0f, 90.0f, 0.0f));
    Step(4, 0.125f);  // the turn started half a second ago ends now, on the new slot
    EXPECT_FALSE(second.localRotationRoutine.Running());
    EXPECT_NEAR(Angle(second), 90.0f, 1e-3f);
    EXPECT_TRUE(CollidersOn(second));
    // The third slapper was placed at 240 without a turn, so its slide to 180 began only with the
    // last add and needs this extra time.
    Step(8, 0.125f);
    EXPECT_EQ(RingAngles(), (std::vector<float>{0, 90, 180, 270}));
}

TEST_F(GameCenterTest, ChaosLevelRisesOnlyFromADoubledSpeed) {
    for (int i = 0; i < 4; ++i) {
        AddSlapper();
    }
    struct Case {
        float multiplier, speed, chaos;
    };
    // Below a multiplier of 2 the level stays at 1 whatever the speed is, as with 1.99 and 3. From
    // 2 on it is count * multiplier * speed: 4 * 2 * 1.5 = 12.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f}, Case{1.99f, 3.0f, 1.0f}, Case{2.0f, 1.0f, 8.0f},
                          Case{2.0f, 1.5f, 12.0f}}) {
        rotor->speedMultiplier = c.multiplier;
        rotor->rotationSpeed = c.speed;
        EXPECT_FLOAT_EQ(rotor->GetChaosLevel(), c.chaos) << c.multiplier << ", " << c.speed;
    }
}

TEST_F(GameCenterTest, SetTrailsReachesOnlyTheRingAndNewSlappersStartWithoutTrails) {
    Slapper& first = AddSlapper();
    rotor->SetTrails(true);
    EXPECT_TRUE(TrailsOn(first));
    // Joining switches trails off even while the rest of the ring has them on; they come on with
    // the next SetTrails call.
    Slapper& second = AddSlapper();
    EXPECT_FALSE(TrailsOn(second));
    Slapper& loose = MakeSlapper();
    rotor->SetTrails(true);
    EXPECT_TRUE(TrailsOn(second));
    EXPECT_TRUE(TrailsOn(loose));  // never switched off: not the rotor's to touch
    rotor->SetTrails(false);
    EXPECT_FALSE(TrailsOn(first) || TrailsOn(second));
    EXPECT_TRUE(TrailsOn(loose));
}

TEST_F(GameCenterTest, NoSlapperChangesNothing) {
    AddSlapper();
    AddSlapper();
    Step(12, 0.125f);
    rotor->AddSlapper(nullptr);
    rotor->InsertSlapper(nullptr, 0, Vector3{0.0f});
    EXPECT_EQ(rotor->GetSlapperCount(), 2);
    // A null that still caused a re-spacing would show here as a running turn, or below as angles
    // other than 0 and 180.
    EXPECT_FALSE(rotor->Slappers()[1]->localRotationRoutine.Running());
    EXPECT_EQ(RingAngles(), (std::vector<float>{0, 180}));
}

}  // namespace
