#include <gtest/gtest.h>

#include "levels/LevelFixture.h"

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so "one second later" is exactly four frames

/// Notes how many heads a slot still queued when an explosion was announced.
struct Listener {
    void Heard() {
        ++count;
        queuedAtRaise = static_cast<int>(slot->heads.size());
    }
    HeadSlot* slot = nullptr;
    int count = 0;
    int queuedAtRaise = -1;
};

class HeadSlots : public LevelFixture {
  protected:
    /// Slots 0 and 1 holding [h1, h2] and [h3], served.
    void TwoSlotsWithAWaitingHead() {
        gameLevel->PrepareSlots(2);
        h1 = &MakeHead(50);
        h3 = &MakeHead(50);
        h2 = &MakeHead(50);
        gameLevel->AddHead(*h1);
        gameLevel->AddHead(*h3);
        gameLevel->AddHead(*h2);
        gameLevel->Init();
        Step(1, kDt);
    }
    HeadSlot& Slot(size_t i) { return *gameLevel->slots[i]; }
    static std::vector<Head*> Queue(const HeadSlot& slot) {
        std::vector<Head*> heads;
        for (const Ref<Head>& head : slot.heads) {
            heads.push_back(head.Get());
        }
        return heads;
    }
    Head* h1 = nullptr;
    Head* h2 = nullptr;
    Head* h3 = nullptr;
};

TEST_F(HeadSlots, ADrySlotTakesAWaitingHeadOneSecondAfterItsExplosion) {
    TwoSlotsWithAWaitingHead();
    EXPECT_TRUE(h1->Object().ActiveSelf());
    EXPECT_FALSE(h2->Object().ActiveSelf());
    Explode(*h3);
    EXPECT_TRUE(Slot(1).heads.empty());
    Step(3, kDt);
    EXPECT_EQ(Queue(Slot(0)), (std::vector<Head*>{h1, h2}));
    EXPECT_FALSE(h2->Object().ActiveSelf());
    Step(1, kDt);
    EXPECT_EQ(Queue(Slot(0)), (std::vector<Head*>{h1}));
    EXPECT_EQ(Queue(Slot(1)), (std::vector<Head*>{h2}));
    EXPECT_TRUE(h2->Object().ActiveSelf());
    EXPECT_EQ(h2->GetTransform().Parent(), &Slot(1).GetTransform());
    EXPECT_FALSE(manager->confetti->ActiveSelf());

    // The moved head is served by its new slot: its explosion empties that slot.
    Step(1, kDt);
    Explode(*h2);
    EXPECT_TRUE(Slot(1).heads.empty());
    EXPECT_EQ(Queue(Slot(0)), (std::vector<Head*>{h1}));
}

TEST_F(HeadSlots, ASlotThatFindsNoWaitingHeadStaysEmptyForGood) {
    gameLevel->PrepareSlots(2);
    Head& a = MakeHead(40);
    Head& b = MakeHead(40);
    gameLevel->AddHead(a);
    gameLevel->AddHead(b);
    gameLevel->Init();
    Step(1, kDt);
    Explode(b);
    Step(8, kDt);  // its serve ran and found nothing
    EXPECT_TRUE(Slot(1).heads.empty());
    EXPECT_FALSE(Slot(1).IsInvoking("ServeNewHead"));
    // A head queued later elsewhere is not fetched: the slot does not try again.
    Head& late = MakeHead(40);
    Slot(0).AddHead(late);
    Step(8, kDt);
    EXPECT_TRUE(Slot(1).heads.empty());
    EXPECT_EQ(Queue(Slot(0)), (std::vector<Head*>{&a, &late}));
    EXPECT_FALSE(confetti->ActiveSelf());
}

TEST_F(HeadSlots, TheLowestSlotWithAWaitingHeadGivesItsFirstWaitingHead) {
    gameLevel->PrepareSlots(3);
    std::vector<Head*> heads;
    for (int i = 0; i < 8; ++i) {
        heads.push_back(&MakeHead(30));
        gameLevel->AddHead(*heads.back());
    }
    // Slots hold [0, 3, 6], [1, 4, 7], [2, 5].
    gameLevel->Init();
    Step(1, kDt);
    Head* taken = nullptr;
    ASSERT_TRUE(gameLevel->TryGetHead(taken));
    EXPECT_EQ(taken, heads[3]);
    EXPECT_EQ(Queue(Slot(0)), (std::vector<Head*>{heads[0], heads[6]}));
    ASSERT_TRUE(gameLevel->TryGetHead(taken));
    EXPECT_EQ(taken, heads[6]);
    ASSERT_TRUE(gameLevel->TryGetHead(taken));
    EXPECT_EQ(taken, heads[4]);  // slot 0 has only its served head left
    EXPECT_EQ(Slot(0).GetAnInactiveHead(), nullptr);
}

TEST_F(HeadSlots, EveryExplosionIsAnnouncedAfterTheSlotDroppedItsHead) {
    TwoSlotsWithAWaitingHead();
    Listener listener;
    listener.slot = &Slot(0);
    HeadSlot::onHeadExplode.Subscribe(&listener, &Listener::Heard);
    Explode(*h1);
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(listener.queuedAtRaise, 1);  // h1 gone, h2 next
    EXPECT_EQ(Slot(0).heads[0].Get(), h2);
    EXPECT_FALSE(h2->Object().ActiveSelf());  // served a second later
    Step(4, kDt);
    EXPECT_TRUE(h2->Object().ActiveSelf());
}

TEST_F(HeadSlots, TheLastExplosionCompletesTheLevelWhileAServeIsStillPending) {
    gameLevel->PrepareSlots(2);
    Head& a = MakeHead(40);
    Head& b = MakeHead(40);
    gameLevel->AddHead(a);
    gameLevel->AddHead(b);
    gameLevel->Init();
    levelOperator->createdHp = 80;
    Step(1, kDt);
    Explode(a);
    EXPECT_FALSE(confetti->ActiveSelf());  // slot 1 still holds a head
    Step(1, kDt);
    ASSERT_TRUE(Slot(0).IsInvoking("ServeNewHead"));
    Explode(b);
    EXPECT_TRUE(confetti->ActiveSelf());
    ASSERT_EQ(analytics->calls.size(), 1u);
    EXPECT_EQ(analytics->calls[0].kind, RecordingAnalytics::Call::Kind::Finished);
    EXPECT_EQ(Record().levelNumber, 1);
    Step(8, kDt);  // both serves run, find nothing, and complete nothing again
    EXPECT_EQ(analytics->calls.size(), 1u);
    EXPECT_EQ(Record().levelNumber, 1);
}

}  // namespace
