#include <string>

#include <gtest/gtest.h>

#include "content/MainSceneFixture.h"
#include "core/LevelResume.h"
#include "economy/CurrencyManager.h"
#include "economy/UpgradeMarket.h"
#include "heads/Head.h"
#include "levels/GameLevel.h"
#include "levels/GameManager.h"
#include "levels/LevelOperator.h"
#include "platform/store/PreferenceStore.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"

namespace {

/// The real scene, saved in the middle of a level and started again from its resume record.
class ResumeScene : public MainSceneFixture {
  protected:
    void SetUp() override { LevelResume::tuningDigest.clear(); }

    /// The resume record the last save left in the store.
    ResumeRecord Saved() {
        std::string error;
        std::optional<ResumeRecord> record =
            ResumeRecord::FromText(Store().GetString(LevelResume::resumeKey), error);
        EXPECT_TRUE(record) << error;
        return record.value_or(ResumeRecord{});
    }
    GameLevel& Level() { return *scene().FindComponentOfType<GameLevel>(); }
    GameCenter& Rotor() { return *scene().FindComponentOfType<GameCenter>(); }
};

// Saved while two hands merge and a head's payout flies: the ring comes back with the kick the
// merge was making, the burst head stays burst, the payout is credited exactly once, and the bar
// shows the damage dealt at once.
TEST_F(ResumeScene, AMergeInFlightComesBackFinishedAndAPayoutInFlightIsPaidOnce) {
    Record().money = 1000.0f;
    Start();
    Step(3, kFrame);
    ASSERT_NE(Upgrade("ADD HAND"), nullptr);
    TapOn(Upgrade("ADD HAND")->Object());
    Step(2, kFrame);
    ASSERT_TRUE(CanBuy(*Upgrade("MERGE")));
    TapOn(Upgrade("MERGE")->Object());
    Step(2, kFrame);
    ASSERT_TRUE(Rotor().merging);

    Head& served = *Level().slots[0]->heads[0];
    const int32_t startHp = served.startHp;
    served.GetSlapped(served.hp);
    Step(2, kFrame);
    const float payout = CurrencyManager::Instance()->incomeRate * static_cast<float>(startHp);
    const float moneyAtSave = Record().money;
    engine.NotifyPause(true);
    engine.NotifyPause(false);  // the pause saved; the scene plays again for the reload

    const ResumeRecord saved = Saved();
    EXPECT_EQ(saved.ring, (std::vector<SlapperType>{SlapperType::Kick}));
    EXPECT_EQ(saved.slapperLevel, 1);
    EXPECT_EQ(saved.mergeLevel, 1);
    EXPECT_FLOAT_EQ(saved.payout, payout);
    EXPECT_EQ(saved.totalProgress, startHp);
    const size_t headsLeft = Level().HeadsLeft();
    EXPECT_EQ(saved.HeadsLeft(), headsLeft);

    // The scene goes while the burst still flies: it lands as it is destroyed, and the record
    // no longer holds it, so the resumed level does not pay it again. Frames of no time, so
    // that no slap comes between the save and the resumed start.
    engine.LoadScene("Main");
    Step(3, 0.0f);
    EXPECT_FLOAT_EQ(Record().money, moneyAtSave + payout);
    ASSERT_EQ(Rotor().Slappers().size(), 1u);
    EXPECT_EQ(Rotor().Slappers()[0]->GetSlapperType(), SlapperType::Kick);
    EXPECT_EQ(scene().FindComponentOfType<UpgradeMarket>()->mergeLevel, 1);
    EXPECT_EQ(Level().HeadsLeft(), headsLeft);
    const GameManager& manager = *GameManager::Instance();
    EXPECT_EQ(manager.totalProgress, startHp);
    EXPECT_FLOAT_EQ(manager.hud->progressionBar->fillImage->FillAmount(),
                    static_cast<float>(startHp) /
                        static_cast<float>(manager.levelOperator->createdHp));
}

// The last head burst, the panel not yet open: the record keeps only the payouts, for the next
// level, and that level starts afresh.
TEST_F(ResumeScene, AfterTheLastHeadOnlyThePayoutsAreKept) {
    Start();
    Step(3, kFrame);
    for (int guard = 0; guard < 10000 && !GameManager::Instance()->levelCompleted; ++guard) {
        for (const Ref<HeadSlot>& slot : Level().slots) {
            if (!slot->heads.empty() && slot->heads[0]->Object().ActiveSelf() &&
                slot->heads[0]->IsAlive()) {
                slot->heads[0]->GetSlapped(slot->heads[0]->hp);
            }
        }
        Step(1, kFrame);
    }
    ASSERT_TRUE(GameManager::Instance()->levelCompleted);
    engine.NotifyPause(true);
    const ResumeRecord saved = Saved();
    EXPECT_FALSE(saved.inPlay);
    EXPECT_EQ(saved.level, 1);
    EXPECT_GT(saved.payout, 0.0f);
    EXPECT_TRUE(saved.slots.empty());
}

}  // namespace
