#include <gtest/gtest.h>

#include "SlapArena.h"
#include "heads/HeadCollisionHandler.h"
#include "slappers/SlapTrigger.h"
#include "slappers/TopDownSlapper.h"

namespace {

using SlapPhysicsTest = SlapArena;

/// A second hitting box beside the first, so that one pass makes two contact beginnings.
void TwoHitters(const SlapperParts& parts) {
    Slapper& slapper = *parts.root.GetComponent<Slapper>();
    SceneObject& second = parts.scene.CreateObject("Hitter2", &parts.root.GetTransform());
    second.GetTransform().SetLocalPosition({0.0f, 1.1f, 3.35f});
    auto& box = second.AddComponent<BoxCollider>();
    box.SetSize({0.3f, 0.5f, 0.2f});
    slapper.colliders.emplace_back(&box);
    second.AddComponent<SlapCollisionHandler>().slapper = &slapper;
    second.AddComponent<ContactCounter>();
    parts.hitter.AddComponent<ContactCounter>();
}

int ContactBegins(Slapper& slapper) {
    int begins = 0;
    for (ContactCounter* c : slapper.Object().GetComponentsInChildren<ContactCounter>()) {
        begins += c->begins;
    }
    return begins;
}

TEST_F(SlapPhysicsTest, APassPaysShowsTheTextAtTheHeadDamagesAndSoundsOnceInThatOrder) {
    CurrencyManager::Instance()->UpdateIncomeRate(3.0f);
    Head& head = PlaceHead("A", 120.0f, 20);
    watched = &head;
    SlapperRecipeSettings s;
    s.power = 5;
    s.currencyMultiplier = 2.0f;
    Slapper& slapper = AddSlapper(SlapperKind::Plain, s, TwoHitters);
    rotor->UpdateSpeedMultiplier(2.0f);  // boosted: the sound creator asks for a sound
    Run(0.02f);
    journal.entries.clear();  // the money counter's first announcement
    Run(1.6f);                // 160 degrees: through the head and out of its volume
    EXPECT_GE(ContactBegins(slapper), 2);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"money", "text", "hit 5", "sound"}));
    EXPECT_EQ(head.hp, 15);
    EXPECT_EQ(Record().money, 6.0f);
    ASSERT_EQ(journal.textAt.size(), 1u);
    EXPECT_LT(glm::distance(journal.textAt[0], journal.headAt[0]), 1e-4f);
    auto* message = scene().FindComponentOfType<SlapMoneyMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->moneyText->GetText(), "$6");
    EXPECT_TRUE(slapper.canSlap);  // re-armed by leaving the head's volume
}

TEST_F(SlapPhysicsTest, LeavingTheVolumeRearmsSoEachPassSlapsOnce) {
    Head& a = PlaceHead("A", 100.0f, 100);
    Head& b = PlaceHead("B", 200.0f, 100);
    Slapper& slapper = AddSlapper(SlapperKind::Plain, {}, TwoHitters);
    Run(4.6f);  // past A and B
    EXPECT_EQ(a.hp, 99);
    EXPECT_EQ(b.hp, 99);
    Run(7.2f);  // one more turn
    EXPECT_EQ(a.hp, 98);
    EXPECT_EQ(b.hp, 98);
    EXPECT_EQ(journal.Count("hit 1"), 4);
    EXPECT_GE(ContactBegins(slapper), 4);
}

TEST_F(SlapPhysicsTest, InsideTwoVolumesOnlyLeavingTheLastEnteredRearms) {
    HeadRecipeSettings wide;
    // 1.5 m apart: the slapper's volume enters B's while still inside A's and slaps B before
    // it leaves A's. Stiff joints, so that a slapped skull cannot bounce back into the slapper.
    wide.triggerRadius = 0.9f;
    wide.swingLimit = 0.0f;
    wide.lowTwistLimit = 0.0f;
    wide.highTwistLimit = 0.0f;
    Head& a = PlaceHead("A", 100.0f, 100, wide);
    Head& b = PlaceHead("B", 128.96f, 100, wide);
    Slapper& slapper = AddSlapper();
    SceneObject* reach = Find(slapper.Object(), "Reach");
    auto& log = reach->AddComponent<TriggerLog>(slapper);
    Run(4.0f);
    EXPECT_EQ(a.hp, 99);
    EXPECT_EQ(b.hp, 99);
    // Slapped A, then entered B (armed, B remembered), slapped B; leaving A changes nothing.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter A armed", "enter B armed",
                                                    "leave A spent", "leave B armed"}));
    EXPECT_EQ(slapper.triggeredHead.Get(), Find(b.Object(), "HeadTrigger"));
}

TEST_F(SlapPhysicsTest, ADeadHeadIsNotSlappedButTheContactsEndStillRestoresIt) {
    Head& head = PlaceHead("A", 120.0f, 10);
    Slapper& slapper = AddSlapper(SlapperKind::Plain, {}, TwoHitters);
    head.hp = 0;
    EXPECT_EQ(JointBounciness(head), 0.0f);
    Run(3.0f);
    EXPECT_GE(ContactBegins(slapper), 1);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(Record().money, 0.0f);
    EXPECT_EQ(JointBounciness(head), 1.0f);
    auto* handler = Find(head.Object(), "Skull")->GetComponent<HeadCollisionHandler>();
    EXPECT_TRUE(handler->headRotationFixRoutine.Running());
}

TEST_F(SlapPhysicsTest, AMergingSlapperNeverSlapsButItsContactsEndStillRestoresTheHead) {
    Head& head = PlaceHead("A", 120.0f, 10);
    Slapper& slapper = AddSlapper(SlapperKind::Plain, {}, TwoHitters);
    Run(0.6f);  // bounced in
    slapper.OnMerge();
    EXPECT_FALSE(slapper.colliders[0]->Enabled());
    slapper.SetColliders(true);  // as a re-spacing turn's end would
    Run(2.4f);
    EXPECT_GE(ContactBegins(slapper), 1);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(head.hp, 10);
    EXPECT_EQ(JointBounciness(head), 1.0f);
}

TEST_F(SlapPhysicsTest, ASlapperSlidingToItsNewSlotDoesNotSlap) {
    rotor->UpdateRotationSpeed(0.0f);  // only the re-spacing moves the slappers
    Head& head = PlaceHead("A", 150.0f, 10);
    AddSlapper();
    Slapper& second = AddSlapper(SlapperKind::Plain, {}, TwoHitters);  // at 180
    Run(1.5f);                                                         // bounced in, heads up
    ASSERT_TRUE(second.colliders[0]->Enabled());
    AddSlapper();  // the second slides 180 -> 120, through the head at 150
    Run(1.2f);
    EXPECT_NEAR(second.GetTransform().LocalEulerAngles().y, 120.0f, 1e-3f);
    EXPECT_EQ(head.hp, 10);
    EXPECT_EQ(ContactBegins(second), 0);
    // Back on: carried by the turning rotor through the same head, it slaps.
    rotor->UpdateRotationSpeed(1.0f);
    Run(1.2f);
    EXPECT_EQ(head.hp, 9);
}

TEST_F(SlapPhysicsTest, EveryKindOfTheRecipeSlapsOncePerPass) {
    for (SlapperKind kind : {SlapperKind::Plain, SlapperKind::Hand, SlapperKind::Kick,
                             SlapperKind::TopDown, SlapperKind::TopDownKick}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameCenter& center = *rotor;
        Head& head = PlaceHead("A", 120.0f, 100);
        Slapper* slapper = SlapperRecipe::MakeTemplate("s", SlapperType::Pan, kind, {})
                               .InstantiateAs<Slapper>(scene());
        center.AddSlapper(slapper);
        Run(3.0f);
        EXPECT_EQ(head.hp, 99);
        EXPECT_TRUE(slapper->canSlap);
        if (auto* topDown = dynamic_cast<TopDownSlapper*>(slapper)) {
            // Armed by the head's volume first, then swung: the swing is the one allowed.
            EXPECT_TRUE(topDown->didHit);
            EXPECT_FALSE(topDown->hitRoutine.Running());
        }
        scene().Destroy(head.Object());
        scene().Destroy(slapper->Object());
        center.RemoveSlapper(slapper);
        center.GetTransform().SetLocalRotation(math::kIdentity);
        Run(0.1f);
    }
}

}  // namespace
