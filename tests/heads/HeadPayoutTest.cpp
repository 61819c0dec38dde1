#include <gtest/gtest.h>

#include "heads/HeadFixture.h"

namespace {

class HeadPayout : public HeadFixture {
  protected:
    float Money() { return Record().money; }
    CurrencyManager& Currency() { return *CurrencyManager::Instance(); }
};

TEST_F(HeadPayout, IsCreditedOnceWhenTheBurstArrivesAtTheRateOfTheExplosion) {
    Head& head = ServeHead(200);
    Seconds(1.1f);
    // 200 hp at a rate of 1.5 gives 300. Had the later rate of 3 counted, the credit would be 600.
    Currency().incomeRate = 1.5f;
    head.GetSlapped(200);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
    ASSERT_EQ(All<HeadExplodeMoneyMessage>().size(), 1u);
    EXPECT_EQ(All<HeadExplodeMoneyMessage>()[0]->moneyText->GetText(), "$300");
    Currency().incomeRate = 3.0f;  // bought while the burst flies: it does not count
    // The burst lands between 1.0 and 1.2 s after the explosion, hence the two separate waits.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Money(), 300.0f);
    EXPECT_TRUE(All<HeadExplodeMoneyMessage>().empty());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Money(), 300.0f);
}

TEST_F(HeadPayout, ABurstInFlightWhenTheSceneIsReloadedIsCreditedOnce) {
    Head& head = ServeHead(5000);
    Seconds(1.1f);
    head.GetSlapped(5000);
    EXPECT_EQ(All<HeadExplodeMoneyMessage>()[0]->moneyText->GetText(), "$5.0K");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
    engine.LoadScene("Main");
    EXPECT_FLOAT_EQ(Money(), 5000.0f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Money(), 5000.0f);
}

TEST_F(HeadPayout, ShuttingTheEngineDownWithABurstInFlightEndsCleanly) {
    Head& head = ServeHead(10);
    Seconds(1.1f);
    head.GetSlapped(10);
    Seconds(0.3f);
    // The burst is still flying and its payout not yet credited when the fixture's engine goes:
    // the sanitizer build catches a payout that reaches a currency manager already destroyed.
    ASSERT_EQ(All<HeadExplodeMoneyMessage>().size(), 1u);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
}

TEST_F(HeadPayout, TwoHeadsExplodingInOneFrameGiveTwoPayouts) {
    Head& first = ServeHead(100);
    Head& second = ServeHead(250, {3.0f, 0.0f, 0.0f});
    Seconds(1.1f);
    first.GetSlapped(100);
    // The slap of 300 exceeds the 250 hp, and the surplus is not paid: 100 + 250 = 350.
    second.GetSlapped(300);
    EXPECT_EQ(All<HeadExplodeMoneyMessage>().size(), 2u);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Money(), 350.0f);
}

TEST_F(HeadPayout, TheSlotHearsTheExplosionBeforeTheHitResponse) {
    Head& head = ServeHead(10);
    // Switching the head off before its first frame lets the slot subscribe ahead of whatever the
    // head sets up once it is served.
    head.Object().SetActive(false);  // queued in its slot
    struct Slot {
        RigidBody* skull;
        bool sawBodyStillHeld = false;
        // The state has to be noted inside the callback, because the skull is already released
        // when GetSlapped returns.
        void OnHeadExplode() { sawBodyStillHeld = skull->IsKinematic(); }
    } slot{HandlerOf(head).rb.Get()};
    head.onExplode.Subscribe(&slot, &Slot::OnHeadExplode);
    head.Object().SetActive(true);  // served
    Seconds(1.1f);
    head.GetSlapped(10);
    EXPECT_TRUE(slot.sawBodyStillHeld);
    EXPECT_FALSE(HandlerOf(head).rb->IsKinematic());
}

}  // namespace
