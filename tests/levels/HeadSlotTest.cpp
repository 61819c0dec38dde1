#include <algorithm>

#include <gtest/gtest.h>

#include "levels/LevelFixture.h"
#include "platform/math/Math.h"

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

// Past the first two, a queue waits as records; each time a head leaves the objects, the next
// record becomes a head of its kind and hit points, inactive at the slot's origin.
TEST_F(HeadSlots, WaitingRecordsBecomeHeadsOneByOneInTheirOrder) {
    gameLevel->PrepareSlots(2);
    const std::vector<QueuedHead> dealt{{HeadType::A, 31}, {HeadType::B, 101}, {HeadType::C, 161},
                                        {HeadType::D, 251}, {HeadType::A, 41},  {HeadType::E, 351},
                                        {HeadType::K, 1001}};
    for (const QueuedHead& record : dealt) {
        gameLevel->AddHead(record);
    }
    // Slot 0: 31, 161, 41, 1001; slot 1: 101, 251, 351.
    EXPECT_EQ(Slot(0).QueueLength(), 4u);
    EXPECT_EQ(Slot(1).QueueLength(), 3u);
    EXPECT_EQ(Slot(0).heads.size(), 2u);
    EXPECT_EQ(Slot(0).WaitingRecords(),
              (std::vector<QueuedHead>{{HeadType::A, 41}, {HeadType::K, 1001}}));
    size_t objects = 0;
    for (const auto& object : scene().Objects()) {
        objects += object->GetComponent<Head>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(objects, 4u);
    gameLevel->Init();
    Step(1, kDt);

    const std::vector<QueuedHead> servedBySlot0{{HeadType::A, 31}, {HeadType::C, 161},
                                                {HeadType::A, 41}, {HeadType::K, 1001}};
    for (size_t n = 0; n < servedBySlot0.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(Slot(0).heads.empty());
        Head& served = *Slot(0).heads[0];
        EXPECT_EQ(served.headType, servedBySlot0[n].kind);
        EXPECT_EQ(served.hp, servedBySlot0[n].hp);
        EXPECT_EQ(served.startHp, servedBySlot0[n].hp);
        EXPECT_EQ(Kind(served), Kind(servedBySlot0[n]));  // cloned from its own kind's template
        EXPECT_TRUE(served.Object().ActiveSelf());
        EXPECT_EQ(Slot(0).QueueLength(), servedBySlot0.size() - n);
        Explode(served);
        // The record behind is an object at once, waiting at the origin for the serve.
        EXPECT_EQ(Slot(0).heads.size(), std::min<size_t>(2, servedBySlot0.size() - n - 1));
        if (Slot(0).heads.size() == 2) {
            const Head& next = *Slot(0).heads[1];
            EXPECT_FALSE(next.Object().ActiveSelf());
            EXPECT_EQ(next.GetTransform().Parent(), &Slot(0).GetTransform());
            EXPECT_LT(glm::length(next.GetTransform().LocalPosition()), 1e-6f);
            EXPECT_EQ(next.GetTransform().LocalRotation(), math::kIdentity);
        }
        Step(4, kDt);  // the serve, a second later
    }
    // Run dry, the slot takes slot 1's waiting head, and slot 1 makes its last record a head.
    ASSERT_EQ(Slot(0).heads.size(), 1u);
    EXPECT_EQ(Slot(0).heads[0]->hp, 251);
    ASSERT_EQ(Slot(1).heads.size(), 2u);
    EXPECT_EQ(Slot(1).heads[1]->hp, 351);
}

// Lending takes the lender's first waiting head; its next record takes that place.
TEST_F(HeadSlots, ALentHeadIsReplacedByTheLendersNextRecord) {
    gameLevel->PrepareSlots(2);
    for (int32_t hp : {30, 40, 31, 41, 32, 42}) {
        gameLevel->AddHead(QueuedHead{HeadType::A, hp});
    }
    // Slot 0: 30, 31, 32; slot 1: 40, 41, 42.
    gameLevel->Init();
    Step(1, kDt);
    Head* taken = nullptr;
    ASSERT_TRUE(gameLevel->TryGetHead(taken));
    EXPECT_EQ(taken->hp, 31);
    ASSERT_EQ(Slot(0).heads.size(), 2u);
    EXPECT_EQ(Slot(0).heads[1]->hp, 32);
    EXPECT_TRUE(Slot(0).WaitingRecords().empty());
    EXPECT_EQ(Slot(0).QueueLength(), 2u);
    ASSERT_TRUE(gameLevel->TryGetHead(taken));
    EXPECT_EQ(taken->hp, 32);
    ASSERT_TRUE(gameLevel->TryGetHead(taken));
    EXPECT_EQ(taken->hp, 41);  // slot 0 has only its served head left
    EXPECT_EQ(Slot(1).heads[1]->hp, 42);
}

// A head given as an object behind records keeps its place in the queue, as a record.
TEST_F(HeadSlots, AHeadAddedBehindRecordsWaitsAsOne) {
    gameLevel->PrepareSlots(1);
    for (int32_t hp : {30, 31, 32}) {
        gameLevel->AddHead(QueuedHead{HeadType::A, hp});
    }
    Head& late = MakeHead(33);
    const Ref<Head> lateObject(&late);
    Slot(0).AddHead(late);
    EXPECT_EQ(Slot(0).WaitingRecords(),
              (std::vector<QueuedHead>{{HeadType::A, 32}, {HeadType::A, 33}}));
    Step(1, kDt);
    EXPECT_EQ(lateObject.Get(), nullptr);
}

}  // namespace
