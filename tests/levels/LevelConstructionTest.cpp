#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "levels/HeadSpecs.h"
#include "levels/LevelFixture.h"
#include "levels/LevelManager.h"
#include "platform/math/Math.h"
#include "platform/services/RecordingTrace.h"

namespace {

class LevelConstruction : public LevelFixture {
  protected:
    /// Builds a level the way the operator does and returns the hit points created.
    int32_t Build(int32_t totalHp, int32_t slotCount, const std::vector<HeadType>& kinds) {
        // A negative start value means that a creator which never writes the result fails the
        // total checks.
        int32_t created = -1;
        creator->CraeteLevel(totalHp, slotCount, kinds, created);
        return created;
    }
};

// The step is 360 / slots cut to a whole degree: for 7 slots 51.43 becomes 51, so the last slot
// stands at 6 * 51 = 306.
TEST_F(LevelConstruction, SlotsStandAtTruncatedStepsOnTheCircle) {
    struct Case {
        int32_t slots;
        std::vector<float> angles;
    };
    const std::vector<Case> cases{
        {8, {0, 45, 90, 135, 180, 225, 270, 315}},
        {7, {0, 51, 102, 153, 204, 255, 306}},  // the last gap back to 0 is 54
        {6, {0, 60, 120, 180, 240, 300}},
        {1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        // All cases share one GameLevel, so the head index goes back to 0 before new slots are
        // prepared.
        gameLevel->headIndex = 0;
        gameLevel->PrepareSlots(c.slots);
        gameLevel->Init();
        ASSERT_EQ(gameLevel->slots.size(), c.angles.size());
        for (size_t i = 0; i < c.angles.size(); ++i) {
            const Transform& slot = gameLevel->slots[i]->GetTransform();
            EXPECT_EQ(slot.Parent(), &slotParent->GetTransform());
            EXPECT_NEAR(slot.LocalEulerAngles().y, c.angles[i], 1e-3f);
            const float a = c.angles[i] * 0.017453292f;
            // The centre and the radius repeat the fixture's slot parent position and circle
            // radius. Angle 0 points along +z and 90 along +x, so the slot at 90 degrees is
            // expected at (4, 0, 2).
            const Vector3 expected =
                Vector3{0.0f, 0.0f, 2.0f} + 4.0f * Vector3{std::sin(a), 0.0f, std::cos(a)};
            EXPECT_LT(glm::length(slot.Position() - expected), 1e-4f);
            EXPECT_EQ(gameLevel->slots[i]->gameLevel.Get(), gameLevel);
        }
    }
}

TEST_F(LevelConstruction, TheWorkedExampleDealsTheWeakestKindThenEachOtherKindThenTheBudget) {
    Step();
    const int32_t created = Build(800, 6, {HeadType::A, HeadType::A, HeadType::B, HeadType::C});
    const std::vector<QueuedHead> dealt = DealtHeads();
    ASSERT_GE(dealt.size(), 6u);
    const std::vector<std::string> firstRound{"A", "A", "A", "A", "B", "C"};
    int32_t sum = 0;
    for (size_t n = 0; n < dealt.size(); ++n) {
        const QueuedHead& head = dealt[n];
        if (n < firstRound.size()) {
            EXPECT_EQ(Kind(head), firstRound[n]) << "head " << n;
        } else {
            EXPECT_TRUE(Kind(head) == "A" || Kind(head) == "B" || Kind(head) == "C");
        }
        const auto [min, max] =
            HeadSpecs::Instance()->GetHpInterval(head.kind);
        EXPECT_GE(head.hp, min);
        EXPECT_LT(head.hp, max);
        sum += head.hp;
    }
    EXPECT_EQ(created, sum);
    EXPECT_GE(created, 800);
    EXPECT_LT(created - dealt.back().hp, 800);  // the last head may overshoot, no more

    // Each slot serves its first head; the next waits, inactive, at the slot's origin, and the
    // rest wait as records.
    for (const Ref<HeadSlot>& slot : gameLevel->slots) {
        ASSERT_EQ(slot->heads.size(), std::min(slot->QueueLength(), HeadSlot::heldHeads));
        for (size_t place = 0; place < slot->heads.size(); ++place) {
            const Head& head = *slot->heads[place];
            EXPECT_EQ(head.GetTransform().Parent(), &slot->GetTransform());
            EXPECT_EQ(head.Object().ActiveSelf(), place == 0);
            EXPECT_EQ(head.startHp, head.hp);
            EXPECT_EQ(Kind(head), Kind(slot->QueuedAt(place)));
        }
    }
    const Head& waiting = *gameLevel->slots[0]->heads[1];
    EXPECT_LT(glm::length(waiting.GetTransform().LocalPosition()), 1e-6f);
}

TEST_F(LevelConstruction, TheBudgetLoopDrawsKindsAsOftenAsTheyAreListed) {
    const int32_t created = Build(60000, 6, {HeadType::A, HeadType::A, HeadType::B, HeadType::C});
    EXPECT_GE(created, 60000);
    std::map<std::string, int> drawn;
    const std::vector<QueuedHead> dealt = DealtHeads();
    for (size_t n = 6; n < dealt.size(); ++n) {
        ++drawn[Kind(dealt[n])];
    }
    const double total = static_cast<double>(dealt.size() - 6);
    ASSERT_GT(total, 300.0);
    EXPECT_NEAR(drawn["A"] / total, 0.5, 0.06);
    EXPECT_NEAR(drawn["B"] / total, 0.25, 0.06);
    EXPECT_NEAR(drawn["C"] / total, 0.25, 0.06);
}

TEST_F(LevelConstruction, SmallPlansDealOnlyWhatTheStepsGive) {
    struct Case {
        const char* name;
        int32_t totalHp;
        int32_t slots;
        std::vector<HeadType> kinds;
        std::vector<std::string> firstHeads;  ///< the heads of the first two steps, in order
        bool budgetLoopRuns;
    };
    const std::vector<Case> cases{
        // Two slots: no heads of the weakest kind first; B comes from the second step.
        {"two slots", 300, 2, {HeadType::A, HeadType::B}, {"B"}, true},
        // One kind only: slots - 2 heads of it, nothing from the second step, then the budget.
        {"B only", 1000, 4, {HeadType::B}, {"B", "B"}, true},
        // The first steps already hold the budget: the loop adds nothing.
        {"budget met", 10, 4, {HeadType::A, HeadType::C}, {"A", "A", "C"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameLevel->headIndex = 0;
        const int32_t created = Build(c.totalHp, c.slots, c.kinds);
        const std::vector<QueuedHead> dealt = DealtHeads();
        ASSERT_GE(dealt.size(), c.firstHeads.size());
        int32_t sum = 0;
        for (size_t n = 0; n < dealt.size(); ++n) {
            if (n < c.firstHeads.size()) {
                EXPECT_EQ(Kind(dealt[n]), c.firstHeads[n]);
            }
            sum += dealt[n].hp;
        }
        EXPECT_EQ(created, sum);
        if (c.budgetLoopRuns) {
            EXPECT_GE(created, c.totalHp);
            EXPECT_GT(dealt.size(), c.firstHeads.size());
        } else {
            EXPECT_EQ(dealt.size(), c.firstHeads.size());
        }
        for (const Ref<HeadSlot>& slot : gameLevel->slots) {
            scene().Destroy(slot->Object());
        }
        Step();
    }
}

TEST_F(LevelConstruction, TheOperatorBuildsThePlanAtItsFirstFrameAndAnnouncesTheLevel) {
    Record().levelNumber = 2;
    Level authored;
    authored.totalHP = 400;
    authored.slotCount = 3;
    authored.headTypes = {HeadType::B};
    LevelManager::Instance()->levels = {Level{}, Level{}, authored};
    levelOperator->Object().SetActive(true);
    EXPECT_TRUE(analytics->calls.empty());
    Step();
    ASSERT_EQ(analytics->calls.size(), 1u);
    EXPECT_EQ(analytics->calls[0].kind, RecordingAnalytics::Call::Kind::Started);
    EXPECT_EQ(analytics->calls[0].level, "3");
    EXPECT_EQ(gameLevel->slots.size(), 3u);
    int32_t sum = 0;
    for (const QueuedHead& head : DealtHeads()) {
        EXPECT_EQ(Kind(head), "B");
        sum += head.hp;
    }
    EXPECT_EQ(levelOperator->GetCreatedHp(), sum);
    EXPECT_GE(sum, 400);
    EXPECT_EQ(levelOperator->levelManager.Get(), LevelManager::Instance());
}

// The records hold what the dealing draws, draw for draw: a copy of the random source
// walked through the same steps by hand gives the same kinds and hit points in the same order,
// and ends where the level's source ends.
TEST_F(LevelConstruction, TheRecordsAreTheDrawsOfTheDealingInOrder) {
    const std::vector<HeadType> kinds{HeadType::A, HeadType::C, HeadType::C, HeadType::F};
    const int32_t slots = 7;
    const int32_t totalHp = 40000;
    Random expectedSource = engine.GetRandom();
    const int32_t created = Build(totalHp, slots, kinds);

    const HeadSpecs& ranges = *HeadSpecs::Instance();
    std::vector<QueuedHead> expected;
    int32_t sum = 0;
    const auto deal = [&](HeadType kind) {
        const auto [min, max] = ranges.GetHpInterval(kind);
        expected.push_back({kind, expectedSource.Range(min, max)});
        sum += expected.back().hp;
    };
    for (int32_t i = 0; i < slots - 2; ++i) {
        deal(HeadType::A);
    }
    deal(HeadType::C);
    deal(HeadType::C);
    deal(HeadType::F);
    while (sum < totalHp) {
        deal(kinds[static_cast<size_t>(expectedSource.Range(0, 4))]);
    }
    EXPECT_EQ(DealtHeads(), expected);
    EXPECT_EQ(created, sum);
    EXPECT_EQ(engine.GetRandom().NextUInt(), expectedSource.NextUInt());
}

// However many heads a level deals, each slot holds two of them as objects.
TEST_F(LevelConstruction, ALargeLevelMakesObjectsOnlyOfTheFirstTwoHeadsOfEachQueue) {
    const int32_t created = Build(2000000, 8, {HeadType::A, HeadType::B});
    const std::vector<QueuedHead> dealt = DealtHeads();
    ASSERT_GT(dealt.size(), 10000u);
    int32_t sum = 0;
    for (const QueuedHead& head : dealt) {
        sum += head.hp;
    }
    EXPECT_EQ(created, sum);
    size_t objects = 0;
    for (const auto& object : scene().Objects()) {
        objects += object->GetComponent<Head>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(objects, 16u);
}

// The level's start in the trace lists every head dealt, from the records, in dealing order.
TEST_F(LevelConstruction, TheStartInTheTraceListsEveryHeadFromTheRecords) {
    auto trace = std::make_unique<RecordingTrace>();
    RecordingTrace& lines = *trace;
    engine.SetTrace(std::move(trace));
    Level authored;
    authored.totalHP = 3000;
    authored.slotCount = 3;
    authored.headTypes = {HeadType::A, HeadType::B, HeadType::D};
    LevelManager::Instance()->levels = {authored};
    levelOperator->Object().SetActive(true);
    Step();
    std::string heads;
    for (const QueuedHead& head : DealtHeads()) {
        heads += (heads.empty() ? "" : " ") + Kind(head);
    }
    ASSERT_GT(DealtHeads().size(), 3 * HeadSlot::heldHeads);  // records are listed too
    ASSERT_FALSE(lines.lines.empty());
    EXPECT_NE(lines.lines[0].find(R"("event":"level_started","level":1,"money":0.0,"heads":")" +
                                  heads + "\"}"),
              std::string::npos)
        << lines.lines[0];
}

}  // namespace
