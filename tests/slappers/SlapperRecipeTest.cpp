/*
 * Builds one slapper of each of five kinds from the same settings, then checks the references
 * between its parts and the place where its hitting box strikes. Each kind goes through the shared
 * checks first and then through those for its own class, picked by dynamic casts. StrikePoint
 * moves the joints by hand and so spoils the built pose, which is why it comes after the wiring
 * checks, just before the slapper is destroyed.
 */
#include <gtest/gtest.h>

#include "RotorFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "slappers/Hand.h"
#include "slappers/Kick.h"
#include "slappers/SlapCollisionHandler.h"
#include "slappers/SlapTrigger.h"
#include "slappers/SlapperRecipe.h"
#include "slappers/TopDownKick.h"
#include "slappers/TopDownSlapper.h"

namespace {

using SlapperRecipeTest = RotorFixture;

/// Where the hitting part's centre is in the root's axes once a top-down slapper is lowered
/// (pivot z 0) or a top-down kick is straightened (pivot at its parent's axes, joints 90, 270).
Vector3 StrikePoint(Slapper& slapper) {
    // Tried first so that a top-down kick gets its pivot and both leg joints set; the branch below
    // would only lower the pivot and leave the leg as it was.
    if (auto* kick = dynamic_cast<TopDownKick*>(&slapper)) {
        kick->pivot->GetTransform().SetLocalRotation(math::kIdentity);
        kick->baseJoint->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // Both turns are about x and 90 + 270 = 360, so with the foot joint under the base joint
        // the foot is back on the pivot's axes.
        kick->footJoint->GetTransform().SetLocalEulerAngles({270.0f, 0.0f, 0.0f});
    } else if (auto* topDown = dynamic_cast<TopDownSlapper*>(&slapper)) {
        // Only z is brought to 0; x and y stay as built, so a rest pose of (10, 20, 60) becomes
        // (10, 20, 0).
        const Vector3 rest = topDown->pivot->GetTransform().LocalEulerAngles();
        topDown->pivot->GetTransform().SetLocalEulerAngles({rest.x, rest.y, 0.0f});
    }
    const Transform& hitter = slapper.colliders[0]->GetTransform();
    // Going through the root's inverse transform makes the result independent of where the slapper
    // stands. The first collider is read unchecked, so the caller must know there is one.
    return slapper.GetTransform().InverseTransformPoint(hitter.Position());
}

TEST_F(SlapperRecipeTest, EveryKindIsWiredAndHitsAtTheAuthoredReachAndHeight) {
    SlapperRecipeSettings s;
    s.power = 7;
    s.currencyMultiplier = 2.5f;
    s.reach = 2.5f;
    s.height = 0.9f;
    for (SlapperKind kind : {SlapperKind::Plain, SlapperKind::Hand, SlapperKind::Kick,
                             SlapperKind::TopDown, SlapperKind::TopDownKick}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Declared inside the loop, so a true left by the previous kind cannot hide a dressing
        // callback that never ran.
        bool dressed = false;
        Template recipe = SlapperRecipe::MakeTemplate(
            "bat", SlapperType::Bat, kind, s, [&](const SlapperParts& parts) {
                // Comparing the two conditions checks both directions: the top-down kinds must
                // have a pivot and the other three must have none.
                dressed = parts.root.Name() == "bat" &&
                          (parts.pivot != nullptr) ==
                              (kind == SlapperKind::TopDown || kind == SlapperKind::TopDownKick);
            });
        Slapper* slapper = recipe.InstantiateAs<Slapper>(scene());
        ASSERT_NE(slapper, nullptr);
        EXPECT_TRUE(dressed);
        EXPECT_EQ(slapper->GetSlapperType(), SlapperType::Bat);
        EXPECT_EQ(slapper->power, 7);
        EXPECT_EQ(slapper->currencyMultiplier, 2.5f);
        // An assertion, not an expectation, because StrikePoint later reads element 0.
        ASSERT_EQ(slapper->colliders.size(), 1u);
        ASSERT_EQ(slapper->trails.size(), 1u);
        for (const Ref<Collider>& collider : slapper->colliders) {
            EXPECT_NE(dynamic_cast<BoxCollider*>(collider.Get()), nullptr);
            EXPECT_FALSE(collider->IsTrigger());
            auto* handler = collider->Object().GetComponent<SlapCollisionHandler>();
            ASSERT_NE(handler, nullptr);
            EXPECT_EQ(handler->slapper.Get(), slapper);
        }
        const auto triggers = slapper->Object().GetComponentsInChildren<SlapTrigger>();
        ASSERT_EQ(triggers.size(), 1u);
        EXPECT_EQ(triggers[0]->slapper.Get(), slapper);
        EXPECT_TRUE(triggers[0]->Object().GetComponent<BoxCollider>()->IsTrigger());

        if (auto* hand = dynamic_cast<Hand*>(slapper)) {
            ASSERT_TRUE(hand->hand);
            EXPECT_TRUE(hand->hand->Object().GetComponent<CharacterJoint>()->ConnectedBody());
        }
        if (auto* kick = dynamic_cast<Kick*>(slapper)) {
            ASSERT_TRUE(kick->knee);
        }
        if (auto* topDown = dynamic_cast<TopDownSlapper*>(slapper)) {
            ASSERT_TRUE(topDown->pivot);
            auto* swing = slapper->Object().GetComponent<BoxCollider>();
            ASSERT_NE(swing, nullptr);  // the swing's own volume, on the slapper's object
            EXPECT_TRUE(swing->IsTrigger());
        }
        if (auto* kick = dynamic_cast<TopDownKick*>(slapper)) {
            EXPECT_TRUE(kick->baseJoint && kick->footJoint);
        }
        const Vector3 strike = StrikePoint(*slapper);
        // The height of 0.9 lies along y and the reach of 2.5 along z. As the two differ, swapped
        // axes would fail here.
        EXPECT_NEAR(strike.x, 0.0f, 1e-4f);
        EXPECT_NEAR(strike.y, 0.9f, 1e-4f);
        EXPECT_NEAR(strike.z, 2.5f, 1e-4f);
        scene().Destroy(slapper->Object());
    }
}

}  // namespace
