// A ring of nothing but second kicks on the game's own templates and tuning file, turning
// through the first level's heads on the real physics world: each kick comes down on every
// head it passes, at the rotor speed a level starts with and at the faster speeds that the
// upgrades and the tap boost give.
#include <vector>

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "economy/CurrencyManager.h"
#include "economy/PowerUpManager.h"
#include "heads/Head.h"
#include "slappers/GameCenter.h"
#include "slappers/SlapperCreator.h"
#include "slappers/TopDownKick.h"

namespace {

int slaps = 0;
void CountSlap(int32_t) { slaps += 1; }

class TopDownKickRingTest : public MainSceneFixture {
  protected:
    TopDownKickRingTest() {
        slaps = 0;
        Head::onGetHit.Subscribe(&CountSlap);
    }
    ~TopDownKickRingTest() override { Head::onGetHit.Clear(); }

    /// The starting hand swapped for `count` second kicks spaced round the ring, bounced in and
    /// ready: new ones, or each made by the player's merge of two first kicks among the level's
    /// heads. Then the heads (or only the first head of kind B) get hit points that outlast
    /// the test.
    void RingOfKicks(int count, bool merged, bool oneHead = false) {
        Start();
        rotor = scene().FindComponentOfType<GameCenter>();
        ASSERT_NE(rotor, nullptr);
        Slapper* hand = rotor->Slappers()[0].Get();
        rotor->RemoveSlapper(hand);
        scene().Destroy(hand->Object());
        auto* creator = scene().FindComponentOfType<SlapperCreator>();
        ASSERT_NE(creator, nullptr);
        for (int i = 0; i < count * (merged ? 2 : 1); ++i) {
            rotor->AddSlapper(
                creator->CreateSlapper(merged ? SlapperType::Kick : SlapperType::Kick2));
        }
        if (merged) {
            auto* market = scene().FindComponentOfType<PowerUpManager>();
            ASSERT_NE(market, nullptr);
            Step(90, kFrame);
            for (int i = 0; i < count; ++i) {
                scene().FindComponentOfType<CurrencyManager>()->AddMoney(1.0e6f);
                Step(2, kFrame);
                market->CheckForMergability();
                market->OnMergeButtonClick();
                Step(300, kFrame);  // the merge's spin, the new kick's bounce and slide in
            }
        }
        bool kept = false;
        for (Head* head : scene().FindComponentsOfType<Head>()) {
            if (oneHead && (kept || head->Object().Name() != "Head B")) {
                scene().Destroy(head->Object());
                continue;
            }
            kept = true;
            head->SetHp(1000000);
            heads += 1;
        }
        ASSERT_GT(heads, 0);
        ASSERT_EQ(rotor->Slappers().size(), static_cast<size_t>(count));
        for (const Ref<Slapper>& kick : rotor->Slappers()) {
            ASSERT_NE(dynamic_cast<TopDownKick*>(kick.Get()), nullptr);
        }
        // The heads' appear spin and the kicks' bounce in.
        Step(120, kFrame);
        slaps = 0;
    }

    /// Slaps made in `turns` whole turns of the rotor at `speed`.
    int SlapsIn(float speed, int turns) {
        rotor->UpdateRotationSpeed(speed);
        const float seconds = 360.0f * static_cast<float>(turns) / (GameCenter::baseSpeed * speed);
        const int before = slaps;
        Step(static_cast<int>(seconds / kFrame), kFrame);
        return slaps - before;
    }

    GameCenter* rotor = nullptr;
    int heads = 0;
};

TEST_F(TopDownKickRingTest, EveryKickSlapsEveryHeadItPassesOnce) {
    RingOfKicks(2, false);
    // 1 is the speed every level starts at, 2 the tap boost on it, 3 a boosted rotor upgraded
    // twice; back down again, with the heads still swinging from the faster slaps.
    for (float speed : {1.0f, 1.5f, 2.0f, 3.0f, 2.0f, 1.0f}) {
        SCOPED_TRACE(speed);
        const int turns = 2;
        EXPECT_EQ(SlapsIn(speed, turns), 2 * heads * turns);
    }
}

TEST_F(TopDownKickRingTest, ABoostedUpgradedRotorStillKicksNearlyEveryHead) {
    RingOfKicks(2, false);
    // A boosted rotor upgraded four times carries a small head through the boot's reach in
    // little more than the kick's hold; an odd head may pass before the boot is down.
    const int turns = 4;
    EXPECT_GE(SlapsIn(4.0f, turns), 2 * heads * turns * 5 / 6);
}

TEST_F(TopDownKickRingTest, AKickMadeByAMergeSlapsEveryPassToo) {
    // The merged kick appears on the ring where the merge spun, here right over one of the
    // heads, and keeps its authored rest pose.
    RingOfKicks(1, true, true);
    const auto* kick = static_cast<const TopDownKick*>(rotor->Slappers()[0].Get());
    EXPECT_NEAR(kick->startAngle.z, 330.0f, 1e-2f);
    EXPECT_NEAR(kick->baseJointStartAngle.x, 20.0f, 1e-2f);
    EXPECT_NEAR(kick->footJointStartAngle.x, 300.0f, 1e-2f);
    for (float speed : {1.0f, 1.75f, 3.5f}) {
        SCOPED_TRACE(speed);
        const int turns = 4;
        EXPECT_EQ(SlapsIn(speed, turns), turns);
    }
}

}  // namespace
