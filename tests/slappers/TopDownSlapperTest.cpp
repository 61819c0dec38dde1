#include <gtest/gtest.h>

#include "RotorFixture.h"
#include "slappers/TopDownKick.h"
#include "slappers/TopDownSlapper.h"

namespace {

/// Lets a case deliver the trigger overlap of a "Head" collider without a physics step.
template <class Base>
struct Swinging : Base {
    void Touch(Collider& other) { Base::OnTriggerBegin(other); }
};

constexpr float kDt = 0.03125f;

class TopDownTest : public RotorFixture {
  protected:
    TopDownTest() {
        SceneObject& head = scene().CreateObject("head");
        head.SetTag("Head");
        headCollider = &head.AddComponent<SphereCollider>();
        headCollider->SetEnabled(false);
        headTrigger = &scene().CreateObject("headTrigger");
        headTrigger->SetTag("HeadTrigger");
    }

    template <class S>
    S& Build(Vector3 pivotAngles) {
        SceneObject& root = scene().CreateObject("topDown");
        S& slapper = root.AddComponent<S>();
        SceneObject& pivotObject = scene().CreateObject("pivot", &root.GetTransform());
        pivotObject.GetTransform().SetLocalEulerAngles(pivotAngles);
        slapper.pivot = &pivotObject;
        SceneObject& blade = scene().CreateObject("blade", &pivotObject.GetTransform());
        auto& box = blade.AddComponent<BoxCollider>();
        box.SetSize({0.2f, 0.2f, 1.0f});
        slapper.colliders.emplace_back(&box);
        return slapper;
    }

    Swinging<TopDownKick>& BuildKick(Vector3 pivotAngles, Vector3 baseAngles, Vector3 footAngles) {
        auto& kick = Build<Swinging<TopDownKick>>(pivotAngles);
        SceneObject& base = scene().CreateObject("base", &kick.pivot->GetTransform());
        base.GetTransform().SetLocalEulerAngles(baseAngles);
        SceneObject& foot = scene().CreateObject("foot", &base.GetTransform());
        foot.GetTransform().SetLocalEulerAngles(footAngles);
        kick.baseJoint = &base;
        kick.footJoint = &foot;
        return kick;
    }

    static void ExpectPose(const Ref<SceneObject>& joint, Vector3 angles, const char* what) {
        EXPECT_LT(math::Angle(joint->GetTransform().LocalRotation(), math::Euler(angles)), 1e-2f)
            << what << " should be at " << angles.x << ", " << angles.y << ", " << angles.z;
    }

    SphereCollider* headCollider = nullptr;
    SceneObject* headTrigger = nullptr;
};

TEST_F(TopDownTest, ThePivotSwingsDownHoldsAndComesBackFrameByFrame) {
    auto& slapper = Build<Swinging<TopDownSlapper>>({10.0f, 20.0f, 60.0f});
    Step(1, kDt);  // first frame: the rest pose is recorded
    EXPECT_NEAR(slapper.startAngle.x, 10.0f, 1e-3f);
    EXPECT_NEAR(slapper.startAngle.y, 20.0f, 1e-3f);
    EXPECT_NEAR(slapper.startAngle.z, 60.0f, 1e-3f);
    slapper.Touch(*headCollider);
    EXPECT_TRUE(slapper.didHit);
    ASSERT_TRUE(slapper.hitRoutine.Running());
    // Down in 0.1 s at a progress of 0.3125 per frame; the fully lowered pose is never set
    // before the hold, which keeps the pose of the last progress below 1.
    struct Frame {
        float z;
        bool swinging;
    };
    const Frame frames[] = {
        {41.25f, true}, {22.5f, true}, {3.75f, true},  // down
        {3.75f, true},  {3.75f, true},                 // hold, 0.05 s
        {0.0f, true},   {37.5f, true},                 // back in 0.05 s, from the exact low pose
        {60.0f, false},                                // set exactly to rest
    };
    ExpectPose(slapper.pivot, {10.0f, 20.0f, 60.0f}, "start");
    int k = 0;
    for (const Frame& f : frames) {
        Step(1, kDt);
        ExpectPose(slapper.pivot, {10.0f, 20.0f, f.z}, ("frame " + std::to_string(k++)).c_str());
        EXPECT_EQ(slapper.hitRoutine.Running(), f.swinging);
    }
    EXPECT_EQ(slapper.pivot->GetTransform().LocalRotation(), math::Euler(slapper.startAngle));
}

TEST_F(TopDownTest, OneSwingPerHeadReachedAndOnlyAHeadTriggerEntryRearms) {
    auto& slapper = Build<Swinging<TopDownSlapper>>({0.0f, 0.0f, 45.0f});
    Step(1, kDt);
    slapper.Touch(*headCollider);
    const RoutineHandle swing = slapper.hitRoutine;
    slapper.Touch(*headCollider);  // a second head collider during the swing starts nothing
    EXPECT_TRUE(slapper.hitRoutine == swing);
    slapper.OnHeadTriggered(*headTrigger);  // re-armed, but the swing runs on
    EXPECT_FALSE(slapper.didHit);
    EXPECT_TRUE(slapper.hitRoutine == swing);
    Step(10, kDt);
    EXPECT_FALSE(slapper.hitRoutine.Running());
    slapper.Touch(*headCollider);  // ready again: the entry came during the swing
    EXPECT_TRUE(slapper.hitRoutine.Running());
    Step(10, kDt);
    slapper.Touch(*headCollider);  // spent
    EXPECT_FALSE(slapper.hitRoutine.Running());
    slapper.OnHeadTriggerExit(*headTrigger);  // leaving re-arms the slap, not the swing
    EXPECT_TRUE(slapper.canSlap);
    slapper.Touch(*headCollider);
    EXPECT_FALSE(slapper.hitRoutine.Running());
    slapper.OnHeadTriggered(*headTrigger);
    slapper.Touch(*headCollider);
    EXPECT_TRUE(slapper.hitRoutine.Running());

    SceneObject& other = scene().CreateObject("notAHead");
    auto& otherCollider = other.AddComponent<SphereCollider>();
    otherCollider.SetEnabled(false);
    auto& fresh = Build<Swinging<TopDownSlapper>>({0.0f, 0.0f, 45.0f});
    Step(1, kDt);
    fresh.Touch(otherCollider);
    EXPECT_FALSE(fresh.hitRoutine.Running());
    EXPECT_FALSE(fresh.didHit);
}

TEST_F(TopDownTest, AHeadMetBeforeTheFirstFrameNeitherSwingsNorSpoilsTheRestPose) {
    // As a merged kick appearing on the ring right over a head: the physics step reports the
    // head before the kick's first frame has read its rest pose.
    auto& kick = BuildKick({0.0f, 0.0f, 330.0f}, {20.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f});
    kick.Touch(*headCollider);
    EXPECT_FALSE(kick.hitRoutine.Running());
    EXPECT_FALSE(kick.didHit);
    Step(1, kDt);
    EXPECT_NEAR(kick.startAngle.z, 330.0f, 1e-3f);
    EXPECT_NEAR(kick.baseJointStartAngle.x, 20.0f, 1e-3f);
    EXPECT_NEAR(kick.footJointStartAngle.x, 300.0f, 1e-3f);
    // From then on the head it meets swings it, from the authored rest and back to it.
    kick.Touch(*headCollider);
    EXPECT_TRUE(kick.hitRoutine.Running());
    Step(10, kDt);
    EXPECT_FALSE(kick.hitRoutine.Running());
    ExpectPose(kick.pivot, {0.0f, 0.0f, 330.0f}, "pivot at rest");
    ExpectPose(kick.baseJoint, {20.0f, 0.0f, 0.0f}, "base joint at rest");
    ExpectPose(kick.footJoint, {300.0f, 0.0f, 0.0f}, "foot joint at rest");
}

TEST_F(TopDownTest, TheKickStraightensTheLegTheLongWayRound) {
    auto& kick = BuildKick({0.0f, 0.0f, 50.0f}, {350.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Step(1, kDt);
    EXPECT_NEAR(kick.baseJointStartAngle.x, 350.0f, 1e-3f);
    kick.Touch(*headCollider);
    const Quaternion rest = math::Euler(0.0f, 0.0f, 50.0f);
    for (float percent : {0.3125f, 0.625f, 0.9375f}) {
        Step(1, kDt);
        EXPECT_LT(math::Angle(kick.pivot->GetTransform().LocalRotation(),
                              math::Lerp(rest, math::kIdentity, percent)),
                  1e-2f);
        // 350 down to 90, through 260 degrees, not the 100 of the short way.
        ExpectPose(kick.baseJoint, {350.0f - 260.0f * percent, 0.0f, 0.0f}, "base joint");
        ExpectPose(kick.footJoint, {270.0f * percent, 0.0f, 0.0f}, "foot joint");
    }
    Step(3, kDt);  // hold, then the first step back from the straight leg
    ExpectPose(kick.baseJoint, {90.0f, 0.0f, 0.0f}, "base joint, back at t = 0");
    EXPECT_LT(math::Angle(kick.pivot->GetTransform().LocalRotation(), math::kIdentity), 1e-2f);
    Step(2, kDt);
    EXPECT_FALSE(kick.hitRoutine.Running());
    ExpectPose(kick.pivot, {0.0f, 0.0f, 50.0f}, "pivot at rest");
    ExpectPose(kick.baseJoint, {350.0f, 0.0f, 0.0f}, "base joint at rest");
    ExpectPose(kick.footJoint, {0.0f, 0.0f, 0.0f}, "foot joint at rest");
}

TEST_F(TopDownTest, AMergeStopsTheSwingAndTakesTheMergedPose) {
    auto& slapper = Build<Swinging<TopDownSlapper>>({10.0f, 20.0f, 60.0f});
    auto& kick = BuildKick({0.0f, 0.0f, 50.0f}, {350.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    Step(1, kDt);
    slapper.Touch(*headCollider);
    kick.Touch(*headCollider);
    Step(1, kDt);
    slapper.OnMerge();
    kick.OnMerge();
    for (Slapper* s : {static_cast<Slapper*>(&slapper), static_cast<Slapper*>(&kick)}) {
        auto& box = dynamic_cast<BoxCollider&>(*s->colliders[0]);
        EXPECT_EQ(box.Size(), Vector3(0.0f));
        EXPECT_FALSE(box.Enabled());
        EXPECT_TRUE(s->merging);
    }
    EXPECT_FALSE(slapper.hitRoutine.Running());
    EXPECT_FALSE(kick.hitRoutine.Running());
    Step(5, kDt);
    ExpectPose(slapper.pivot, {10.0f, 20.0f, 0.0f}, "top-down slapper: lowered");
    ExpectPose(kick.pivot, {0.0f, 0.0f, 50.0f}, "kick pivot: rest");
    ExpectPose(kick.baseJoint, {350.0f, 0.0f, 0.0f}, "kick base joint: rest");
    ExpectPose(kick.footJoint, {10.0f, 0.0f, 0.0f}, "kick foot joint: rest");
}

TEST_F(TopDownTest, WithoutAPivotNothingSwings) {
    auto& slapper = Build<Swinging<TopDownSlapper>>({0.0f, 0.0f, 30.0f});
    slapper.pivot.Reset();
    Step(1, kDt);
    slapper.Touch(*headCollider);
    EXPECT_FALSE(slapper.hitRoutine.Running());
    EXPECT_EQ(slapper.startAngle, Vector3(0.0f));
}

}  // namespace
