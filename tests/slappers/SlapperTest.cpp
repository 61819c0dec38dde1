/*
 * Checks how a slapper turns to a new local rotation, how it bounces in, and which template the
 * creator clones for each type. The tests advance time with Step, given a number of frames and
 * their length, so progress can be worked out by hand. A slapper's first frame calls Appear(0.5),
 * so the bounce-in tests set scale, colliders or bodies before that frame.
 */
#include <gtest/gtest.h>

#include "RotorFixture.h"
#include "core/TemplateLibrary.h"
#include "platform/physics/RigidBody.h"
#include "slappers/Hand.h"
#include "slappers/Kick.h"
#include "slappers/SlapperCreator.h"

namespace {

class SlapperTest : public RotorFixture {
  protected:
    // The base fixture is constructed before this initializer runs, so MakeSlapper can use it. The
    // member is a reference and has to be bound here.
    SlapperTest() : slapper(MakeSlapper()) {}

    float Y() const { return Angle(slapper); }
    Slapper& slapper;
    int ends = 0;
    // Shared callback that counts its runs in ends. GoogleTest makes a new fixture object for each
    // test, so the count starts at 0.
    std::function<void()> count = [this] { ++ends; };
};

TEST_F(SlapperTest, WithoutAnimationTheRotationAppliesAndTheCallbackRunsAtOnce) {
    // No frame is stepped afterwards: the callback has run before the call returns, and the 0.2 s
    // are not waited for.
    slapper.SetLocalRotation({0.0f, 72.0f, 0.0f}, false, count, 0.2f);
    EXPECT_NEAR(Y(), 72.0f, 1e-3f);
    EXPECT_EQ(slapper.localRotation, Vector3(0.0f, 72.0f, 0.0f));
    EXPECT_EQ(ends, 1);
}

TEST_F(SlapperTest, TheSameTargetAnimatedStartsNothing) {
    slapper.SetLocalRotation({0.0f, 90.0f, 0.0f}, false, nullptr, 0.2f);
    // Floats near 90 are about 7.6e-6 apart, so 90 + 1e-6 rounds back to 90 and both targets are
    // equal. The first call had no callback, so the single count comes from this one.
    slapper.SetLocalRotation({0.0f, 90.0f + 1e-6f, 0.0f}, true, count, 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(slapper.localRotationRoutine.Running());
}

TEST_F(SlapperTest, ATurnInterpolatesFromWhereItStoodAndEndsOnTheFirstFrameItsTimeIsUp) {
    Step(1, 0.25f);
    slapper.SetLocalRotation({0.0f, 80.0f, 0.0f}, true, count, 1.0f);
    ASSERT_TRUE(slapper.localRotationRoutine.Running());
    EXPECT_NEAR(Y(), 0.0f, 1e-4f);  // the first step, at once, at progress 0
    for (float percent : {0.25f, 0.5f, 0.75f}) {
        Step(1, 0.25f);
        // The expected pose is a blend of two rotations, not 80 times percent in degrees, so equal
        // angle steps are not assumed.
        const Quaternion expected =
            math::Lerp(math::kIdentity, math::Euler(0.0f, 80.0f, 0.0f), percent);
        EXPECT_LT(math::Angle(slapper.GetTransform().LocalRotation(), expected), 1e-2f);
        EXPECT_EQ(ends, 0);
    }
    // The fourth frame brings the time to 4 x 0.25 = 1 s; the exact target, the callback and the
    // routine's end all fall in it.
    Step(1, 0.25f);
    EXPECT_NEAR(Y(), 80.0f, 1e-3f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(slapper.localRotationRoutine.Running());
}

TEST_F(SlapperTest, ANewTargetDuringATurnRetargetsItAndCallsBackAtOnce) {
    Step(1, 0.25f);
    int retargetEnds = 0;
    slapper.SetLocalRotation({0.0f, 80.0f, 0.0f}, true, count, 1.0f);
    Step(2, 0.25f);
    // Kept to show that the running routine is reused rather than stopped and replaced.
    const RoutineHandle turn = slapper.localRotationRoutine;
    // The new callback runs now, although the turn has not arrived, while the first one stays with
    // the turn. The 5 s are ignored: the turn still ends two frames later, on its original 1 s.
    slapper.SetLocalRotation(
        {0.0f, 40.0f, 0.0f}, true, [&] { ++retargetEnds; }, 5.0f);
    EXPECT_EQ(retargetEnds, 1);
    EXPECT_TRUE(slapper.localRotationRoutine == turn);
    Step(1, 0.25f);  // progress 0.75 from the start rotation (0) toward the new target
    // 0.75 x 40 = 30. A turn restarted from where it stood, at about 40 degrees, would read about
    // 40 instead.
    EXPECT_NEAR(Y(), 30.0f, 0.5f);
    EXPECT_EQ(ends, 0);
    Step(1, 0.25f);
    EXPECT_NEAR(Y(), 40.0f, 1e-3f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(retargetEnds, 1);
}

TEST_F(SlapperTest, AppearBouncesTheXScaleInAndThenEnablesTheColliders) {
    // Set before the first frame, because the bounce returns to the x scale it finds; ending at
    // 1.2 shows that it does not assume 1.
    slapper.GetTransform().SetLocalScale({1.2f, 1.0f, 1.0f});
    slapper.SetColliders(false);
    Step(1, 0.125f);  // first frame: Appear(0.5)
    EXPECT_LT(slapper.GetTransform().LocalScale().x, 1.2f);
    EXPECT_EQ(slapper.GetTransform().LocalScale().y, 1.0f);
    EXPECT_FALSE(CollidersOn(slapper));
    // Four frames have now passed, 4 x 0.125 = 0.5 s counting the one that called Appear, and the
    // colliders are still off. The fifth frame turns them on.
    Step(3, 0.125f);
    EXPECT_FALSE(CollidersOn(slapper));
    Step(1, 0.125f);
    EXPECT_TRUE(math::Approximately(slapper.GetTransform().LocalScale(), {1.2f, 1.0f, 1.0f}));
    EXPECT_TRUE(CollidersOn(slapper));
}

TEST_F(SlapperTest, AppearStartsFromAZeroXScale) {
    slapper.GetTransform().SetLocalScale({1.2f, 1.0f, 1.0f});
    // Outside a frame the tween's first step sees no time pass, so the start is visible.
    slapper.Appear(0.5f);
    EXPECT_EQ(slapper.GetTransform().LocalScale(), Vector3(0.0f, 1.0f, 1.0f));
}

// Adds nothing to the fixture; the parameter only selects the class, so the test below runs once
// for Hand and once for Kick.
template <class S>
struct Released : RotorFixture {};
using Bodied = ::testing::Types<Hand, Kick>;
TYPED_TEST_SUITE(Released, Bodied);

TYPED_TEST(Released, TheBodyIsHeldWhileBouncingAndReleasedByOpenHand) {
    // Two durations show that the release follows the argument of Appear, while the bounce does
    // not.
    for (float duration : {0.5f, 1.0f}) {
        SceneObject& root = this->scene().CreateObject("bodied");
        auto& bodied = root.AddComponent<TypeParam>();
        SceneObject& part = this->scene().CreateObject("part", &root.GetTransform());
        part.AddComponent<BoxCollider>();
        auto& body = part.AddComponent<RigidBody>();
        // Only the branch for the current type is compiled, so a member that the other class lacks
        // is no error. The body must be linked before the first frame, whose Appear(0.5) makes it
        // kinematic.
        if constexpr (std::is_same_v<TypeParam, Hand>) {
            bodied.hand = &body;
        } else {
            bodied.knee = &body;
        }
        this->Step(1, 0.125f);  // first frame: Appear(0.5)
        EXPECT_TRUE(body.IsKinematic());
        this->Step(4, 0.125f);
        EXPECT_FALSE(body.IsKinematic());
        bodied.Appear(duration);
        EXPECT_TRUE(body.IsKinematic());
        // The release is a pending call looked up by name, so renaming OpenHand has to reach this
        // string too.
        EXPECT_TRUE(bodied.IsInvoking("OpenHand"));
        // Stops one frame short of the release: 0.5 / 0.125 - 1 = 3 frames, or 7 for a duration of
        // 1. The next frame frees the body.
        this->Step(static_cast<int>(duration / 0.125f) - 1, 0.125f);
        EXPECT_TRUE(body.IsKinematic()) << duration;
        this->Step(1, 0.125f);
        EXPECT_FALSE(body.IsKinematic()) << duration;
        // The bounce itself always takes half a second.
        EXPECT_EQ(root.GetTransform().LocalScale(), Vector3(1.0f));
        root.SetActive(false);
    }
}

TEST_F(SlapperTest, TheCreatorClonesTheTemplateOfEachTypeAndNothingForNone) {
    TemplateLibrary& library = *TemplateLibrary::Instance();
    std::vector<std::pair<SlapperType, Template*>> table = {
        {SlapperType::Hand, &library.hand},
        {SlapperType::Kick, &library.kick},
        {SlapperType::Kick2, &library.kick2},
        {SlapperType::Pan, &library.pan},
        {SlapperType::Bat, &library.bat},
        {SlapperType::Shovel, &library.shovel},
        {SlapperType::SledgeHammer, &library.sledgeHammer},
    };
    // Each slot gets a builder that stamps its own type on the slapper, so a clone tells which
    // template it came from. The capture copies the type, which keeps it valid after the loop. All
    // slots are filled before the creator is asked, so a wrong choice shows up as a wrong type.
    for (auto& [type, slot] : table) {
        *slot = Template("t", [type = type](Scene& s, Transform* parent) -> SceneObject& {
            SceneObject& root = s.CreateObject("slapper", parent);
            root.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
            root.AddComponent<Slapper>().slapperType = type;
            return root;
        });
    }
    SceneObject& creatorObject = scene().CreateObject("creator");
    auto& creator = creatorObject.AddComponent<SlapperCreator>();
    for (auto& [type, slot] : table) {
        Slapper* made = creator.CreateSlapper(type);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetSlapperType(), type);
        // The clone is not hung under the creator's object and keeps the position its template
        // gave it.
        EXPECT_EQ(made->GetTransform().Parent(), nullptr);
        EXPECT_EQ(made->GetTransform().Position(), Vector3(0.0f, 2.0f, 0.0f));
    }
    // Counted after the seven clones exist. A null result alone would not show that no object was
    // made and left in the scene.
    const size_t objects = scene().ObjectCount();
    EXPECT_EQ(creator.CreateSlapper(SlapperType::None), nullptr);
    EXPECT_EQ(creator.CreateSlapper(static_cast<SlapperType>(12)), nullptr);
    EXPECT_EQ(scene().ObjectCount(), objects);
}

}  // namespace
