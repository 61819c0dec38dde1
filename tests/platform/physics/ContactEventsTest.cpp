#include <algorithm>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using Log = std::vector<std::string>;

int Count(const Log& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

/// A box carried round by a turning rotor, and a head ahead of it on the circle: a ball on a
/// joint with a trigger volume around it.
class Sweep : public PhysicsFixture {
  protected:
    Sweep() {
        rotor = &Object("rotor", {0.0f, 0.0f, 0.0f});
        // The paddle is the rotor's child, 2 m out along z, so turning the rotor carries it round
        // a circle of radius 2 that passes through the head at x = 2.
        paddle = &Object("paddle", {0.0f, 0.0f, 2.0f}, &rotor->GetTransform());
        Box(*paddle, {0.2f, 0.5f, 0.5f});
        Listen(*paddle);

        // The trigger volume is an object of its own, not a child of the head, so it stays in
        // place while the head swings.
        headTrigger = &Object("headTrigger", {2.0f, 0.0f, 0.0f});
        Sphere(*headTrigger, 1.2f, true);
        head = &Object("head", {2.0f, 0.0f, 0.0f});
        head->SetTag("Head");
        Sphere(*head, 0.25f);
        RigidBodySettings s;
        s.drag = 1.0f;
        s.angularDrag = 1.0f;
        // Low thresholds: the head must really hang still before it may sleep.
        s.sleepLinearThreshold = 0.05f;
        s.sleepAngularThreshold = 0.1f;
        headBody = &Body(*head, s);
        auto& joint = head->AddComponent<CharacterJoint>();
        // The head hangs from a point 0.8 m above its centre, which brings it back to its start
        // after a blow.
        joint.SetAnchor({0.0f, 0.8f, 0.0f});
        Listen(*head);
    }

    /// Steps with the rotor standing still until the head sleeps; false if it never does.
    bool SettleHead() {
        // The cap of 2000 steps, 40 s at 0.02 s a step, keeps a head that never sleeps from
        // hanging the test.
        for (int i = 0; i < 2000 && !headBody->IsSleeping(); ++i) {
            StepPhysics(1);
        }
        return headBody->IsSleeping();
    }

    /// Turns the rotor by `degrees` per step for `steps` steps.
    void Turn(float degrees, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Turning a little before each step lets the physics see the paddle along its path;
            // one large turn would jump past the head.
            rotor->GetTransform().Rotate({0.0f, 1.0f, 0.0f}, degrees);
            StepPhysics(1);
        }
    }

    // Set in the constructor and not deleted here.
    SceneObject* rotor;
    SceneObject* paddle;
    SceneObject* headTrigger;
    SceneObject* head;
    RigidBody* headBody;
};

TEST_F(Sweep, EachPassRaisesTheOverlapBeforeTheContactAndEachOnce) {
    for (int pass = 1; pass <= 3; ++pass) {
        Turn(6.0f, 60);  // a full turn; the paddle meets the head after 90 degrees
        // After a full turn the paddle is back at its start, about 2.8 m from the head and outside
        // the 1.2 m trigger, so settling adds no paddle events and the next pass starts afresh.
        ASSERT_TRUE(SettleHead());
        EXPECT_EQ(Count(log, "paddle TriggerBegin headTrigger"), pass);
        EXPECT_EQ(Count(log, "paddle TriggerEnd headTrigger"), pass);
        EXPECT_EQ(Count(log, "paddle ContactBegin head"), pass);
        EXPECT_EQ(Count(log, "paddle ContactEnd head"), pass);
        // Both sides hear it.
        EXPECT_EQ(Count(log, "head ContactBegin paddle"), pass);
        EXPECT_EQ(Count(log, "head ContactEnd paddle"), pass);
    }
    // Finds the first matching entry, so the order is compared for the first pass.
    const auto at = [&](const std::string& e) {
        return std::find(log.begin(), log.end(), e) - log.begin();
    };
    EXPECT_LT(at("paddle TriggerBegin headTrigger"), at("paddle ContactBegin head"));
    // The head sits inside its own trigger volume from the start: one overlap, never ended.
    EXPECT_EQ(Count(log, "head TriggerBegin headTrigger"), 1);
    EXPECT_EQ(Count(log, "head TriggerEnd headTrigger"), 0);
}

TEST_F(Sweep, TheStruckHeadSwingsThenComesToRestAndSleeps) {
    // Ten steps turn 60 degrees, leaving the paddle about 1 m from the head: inside the trigger
    // volume but not yet touching. Ten more reach 120 degrees, past the head at 90.
    Turn(6.0f, 10);
    ASSERT_EQ(Count(log, "paddle ContactBegin head"), 0);
    Turn(6.0f, 10);
    ASSERT_EQ(Count(log, "paddle ContactBegin head"), 1);
    EXPECT_FALSE(headBody->IsSleeping());
    EXPECT_GT(glm::length(headBody->Velocity()), 1.0f);
    Turn(6.0f, 20);  // the paddle goes on, away from the head
    EXPECT_TRUE(SettleHead());
    EXPECT_NEAR(head->GetTransform().Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(head->GetTransform().Position().z, 0.0f, 0.05f);
}

TEST_F(PhysicsFixture, PairsOfKinematicOrBodilessCollidersReportWithoutPushing) {
    RigidBodySettings kinematic;
    kinematic.isKinematic = true;
    SceneObject& a = Object("a", {0.0f, 0.0f, 0.0f});
    Box(a, {1.0f, 1.0f, 1.0f});
    Body(a, kinematic);
    Listen(a);
    SceneObject& b = Object("b", {3.0f, 0.0f, 0.0f});
    Box(b, {1.0f, 1.0f, 1.0f});
    Body(b, kinematic);
    SceneObject& c = Object("c", {0.0f, 3.0f, 0.0f});
    Sphere(c, 0.5f);  // no body at all
    StepPhysics(3);
    EXPECT_TRUE(log.empty());

    // The unit boxes now overlap by 1 - 0.8 = 0.2, and the sphere reaches 0.1 into the box from
    // above.
    b.GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
    c.GetTransform().SetPosition({0.0f, 0.9f, 0.0f});
    StepPhysics(3);
    EXPECT_EQ(log, (Log{"a ContactBegin b", "a ContactBegin c"})) << ::testing::PrintToString(log);
    // Unmoved positions show that the overlap was reported but not resolved.
    EXPECT_EQ(b.GetTransform().Position(), Vector3(0.8f, 0.0f, 0.0f));
    EXPECT_EQ(a.GetTransform().Position(), Vector3(0.0f));
}

TEST_F(PhysicsFixture, ABoxShrunkToNothingStopsTouching) {
    SceneObject& volume = Object("volume", {0.0f, 0.0f, 0.0f});
    Sphere(volume, 1.0f, true);
    SceneObject& box = Object("box", {0.5f, 0.0f, 0.0f});
    BoxCollider& collider = Box(box, {0.5f, 0.5f, 0.5f});
    Listen(box);
    StepPhysics(2);
    ASSERT_EQ(log, (Log{"box TriggerBegin volume"}));
    // The box's centre stays inside the volume, so only the lost size can end the pair.
    collider.SetSize({0.0f, 0.0f, 0.0f});
    StepPhysics(10);
    EXPECT_EQ(log, (Log{"box TriggerBegin volume", "box TriggerEnd volume"}));
    collider.SetSize({0.5f, 0.5f, 0.5f});
    StepPhysics(2);
    // Growing back counts as a new overlap and raises a second begin.
    EXPECT_EQ(Count(log, "box TriggerBegin volume"), 2);
}

TEST_F(PhysicsFixture, DisablingAColliderEndsItsPairsAtTheNextStep) {
    SceneObject& floor = Object("floor", {0.0f, -0.5f, 0.0f});
    Box(floor, {10.0f, 1.0f, 10.0f});
    Listen(floor);
    // At 0.45 the crate's underside is 0.05 below the floor's top, so contact exists from the
    // start.
    SceneObject& crate = Object("crate", {0.0f, 0.45f, 0.0f});
    BoxCollider& collider = Box(crate, {1.0f, 1.0f, 1.0f});
    Body(crate);
    StepPhysics(5);
    ASSERT_EQ(log, (Log{"floor ContactBegin crate"}));
    // Only the collider is switched off; the crate keeps its body and goes on falling.
    collider.SetEnabled(false);
    StepPhysics(1);
    EXPECT_EQ(log, (Log{"floor ContactBegin crate", "floor ContactEnd crate"}));
    StepPhysics(50);
    EXPECT_LT(crate.GetTransform().Position().y, 0.0f);  // fell through: it touches nothing now
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsFixture, ADestroyedObjectEndsItsPairsWithoutAnyEventNamingIt) {
    SceneObject& volume = Object("volume", {0.0f, 0.0f, 0.0f});
    Sphere(volume, 1.0f, true);
    Listen(volume);
    SceneObject& visitor = Object("visitor", {0.2f, 0.0f, 0.0f});
    Sphere(visitor, 0.2f);
    StepPhysics(2);
    ASSERT_EQ(log, (Log{"volume TriggerBegin visitor"}));
    ASSERT_EQ(World().PairCount(), 1u);
    scene().Destroy(visitor);
    StepPhysics(3);
    // The pair is dropped without a TriggerEnd, since that event would have to name the destroyed
    // visitor.
    EXPECT_EQ(log, (Log{"volume TriggerBegin visitor"}));
    EXPECT_EQ(World().PairCount(), 0u);
}

TEST_F(PhysicsFixture, ASolidBodyLyingOnTheFloorTouchesItOnceWithoutFlicker) {
    SceneObject& floor = Object("floor", {0.0f, -0.5f, 0.0f});
    Box(floor, {10.0f, 1.0f, 10.0f});
    Listen(floor);
    SceneObject& ball = Object("ball", {0.0f, 1.0f, 0.0f});
    Sphere(ball, 0.25f);
    RigidBodySettings bouncy;
    bouncy.angularDrag = 0.0f;
    Body(ball, bouncy);
    StepPhysics(200);
    // Settling and falling asleep must raise no end or second begin; the ball rests with its
    // centre one radius, 0.25, above the floor.
    EXPECT_EQ(log, (Log{"floor ContactBegin ball"}));
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_TRUE(ball.GetComponent<RigidBody>()->IsSleeping());
}

TEST_F(PhysicsFixture, TriggerAndSolidOnOneObjectNeverMeet) {
    SceneObject& slapper = Object("slapper", {0.0f, 0.0f, 0.0f});
    // The box lies wholly inside the sphere, so only their sharing an object keeps them from
    // forming a pair.
    Box(slapper, {1.0f, 1.0f, 1.0f});
    Sphere(slapper, 1.5f, true);
    Listen(slapper);
    StepPhysics(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(World().PairCount(), 0u);
}

TEST_F(PhysicsFixture, AColliderThatBecomesATriggerReportsAsOne) {
    SceneObject& wall = Object("wall", {0.0f, 0.0f, 0.0f});
    BoxCollider& box = Box(wall, {1.0f, 1.0f, 1.0f});
    Listen(wall);
    SceneObject& post = Object("post", {0.9f, 0.0f, 0.0f});
    Box(post, {1.0f, 1.0f, 1.0f});
    StepPhysics(2);
    box.SetTrigger(true);
    StepPhysics(2);
    // The boxes overlap by 0.1 throughout. Changing kind closes the old contact before the overlap
    // opens, so a listener gets matching begins and ends.
    EXPECT_EQ(log,
              (Log{"wall ContactBegin post", "wall ContactEnd post", "wall TriggerBegin post"}));
}

// Filters decide which pairs are tested at all, both ways, trigger or solid, and also between
// the colliders of one body's compound shape.
TEST_F(PhysicsFixture, CollidersMeetOnlyWhereEachOnesGroupIsAmongWhatTheOtherMeets) {
    constexpr uint32_t kA = 1u << 1;
    constexpr uint32_t kB = 1u << 2;
    SceneObject& volume = Object("volume", {0.0f, 0.0f, 0.0f});
    Sphere(volume, 2.0f, true).SetFilter({kA, kB});
    Listen(volume);
    const struct {
        const char* name;
        CollisionFilter filter;
        bool trigger;
    } visitors[] = {
        {"b", {kB, kA}, false},           // each in the other's list: met
        {"bTrigger", {kB, kA}, true},     // the same as a trigger
        {"default", {}, false},           // group 1 is not among kB: not met
        {"oneWay", {kB, kB}, false},      // the volume's group is not among what it meets
        {"bAndMore", {kB, ~0u}, false},   // met
    };
    float x = -1.0f;
    for (const auto& v : visitors) {
        SceneObject& visitor = Object(v.name, {x, 0.0f, 0.0f});
        Sphere(visitor, 0.2f, v.trigger).SetFilter(v.filter);
        x += 0.5f;
    }
    // A body whose two parts have different filters: only the one the volume meets is reported.
    SceneObject& body = Object("body", {0.0f, 1.0f, 0.0f});
    Box(body, {0.3f, 0.3f, 0.3f}).SetFilter({kB, kA});
    BoxCollider& other = Box(body, {0.3f, 0.3f, 0.3f});
    other.SetCenter({0.0f, 0.5f, 0.0f});
    RigidBodySettings held;
    held.isKinematic = true;
    Body(body, held);
    StepPhysics(2);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"volume TriggerBegin b", "volume TriggerBegin bAndMore",
                        "volume TriggerBegin bTrigger", "volume TriggerBegin body"}))
        << ::testing::PrintToString(log);

    // Changing a filter ends what it no longer meets, as parting would.
    log.clear();
    other.SetFilter({kB, kA});
    volume.GetComponent<SphereCollider>()->SetFilter({kA, kA});
    StepPhysics(5);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"volume TriggerEnd b", "volume TriggerEnd bAndMore",
                        "volume TriggerEnd bTrigger", "volume TriggerEnd body"}))
        << ::testing::PrintToString(log);
}

}  // namespace
