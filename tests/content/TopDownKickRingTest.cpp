// A ring of nothing but second kicks on the game's own templates and tuning file, turning
// through the first level's heads on the real physics world: each kick comes down on every
// head it passes, at the rotor speed a level starts with and at the faster speeds that the
// upgrades and the tap boost give.
#include <vector>

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "heads/Head.h"
#include "slappers/GameCenter.h"
#include "slappers/SlapperCreator.h"
#include "slappers/TopDownKick.h"

namespace {

int slaps = 0;
void CountSlap(int32_t) { slaps += 1; }

class TopDownKickRingTest : public MainSceneFixture {
  protected:
    static constexpr int kKicks = 2;

    TopDownKickRingTest() {
        slaps = 0;
        Head::onGetHit.Subscribe(&CountSlap);
    }
    ~TopDownKickRingTest() override { Head::onGetHit.Clear(); }

    /// The level's heads with hit points that outlast the test, and the starting hand swapped
    /// for two second kicks opposite each other, bounced in and ready.
    void RingOfKicks() {
        Start();
        rotor = scene().FindComponentOfType<GameCenter>();
        ASSERT_NE(rotor, nullptr);
        Slapper* hand = rotor->Slappers()[0].Get();
        rotor->RemoveSlapper(hand);
        scene().Destroy(hand->Object());
        auto* creator = scene().FindComponentOfType<SlapperCreator>();
        ASSERT_NE(creator, nullptr);
        for (int i = 0; i < kKicks; ++i) {
            Slapper* kick = creator->CreateSlapper(SlapperType::Kick2);
            ASSERT_NE(dynamic_cast<TopDownKick*>(kick), nullptr);
            rotor->AddSlapper(kick);
        }
        heads = static_cast<int>(scene().FindComponentsOfType<Head>().size());
        ASSERT_GT(heads, 0);
        for (Head* head : scene().FindComponentsOfType<Head>()) {
            head->SetHp(1000000);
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
    RingOfKicks();
    // 1 is the speed every level starts at, 2 the tap boost on it, 3 a boosted rotor upgraded
    // twice; back down again, with the heads still swinging from the faster slaps.
    for (float speed : {1.0f, 1.5f, 2.0f, 3.0f, 2.0f, 1.0f}) {
        SCOPED_TRACE(speed);
        const int turns = 2;
        EXPECT_EQ(SlapsIn(speed, turns), kKicks * heads * turns);
    }
}

TEST_F(TopDownKickRingTest, ABoostedUpgradedRotorStillKicksNearlyEveryHead) {
    RingOfKicks();
    // A boosted rotor upgraded four times carries a small head through the boot's reach in
    // little more than the kick's hold; an odd head may pass before the boot is down.
    const int turns = 4;
    EXPECT_GE(SlapsIn(4.0f, turns), kKicks * heads * turns * 5 / 6);
}

}  // namespace
