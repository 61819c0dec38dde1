/*
 * Checks the numbers behind a level: its total hit points, slot count and allowed kinds, and the
 * hit point range of each kind. Some cases ask LevelManager for the level at the saved index,
 * which either completes an authored record or appends a generated one. Others call Level and
 * HeadSpecs directly to pin down limits that a whole level would hide. Random results are drawn
 * often enough to see both ends of their range.
 */
#include <set>

#include <gtest/gtest.h>

#include "levels/HeadSpecs.h"
#include "levels/LevelManager.h"
#include "support/GameFixture.h"

namespace {

using LevelPlanTest = GameFixture;

// The last kind is included, and the kinds must be numbered without gaps from 0:
// KindsUpTo(HeadType::E) gives A to E.
std::vector<HeadType> KindsUpTo(HeadType last) {
    std::vector<HeadType> kinds;
    for (int32_t k = 0; k <= static_cast<int32_t>(last); ++k) {
        kinds.push_back(static_cast<HeadType>(k));
    }
    return kinds;
}

TEST_F(LevelPlanTest, GeneratedTotalsAndKindsByLevelIndex) {
    struct Case {
        int32_t index;
        int32_t totalHP;
        HeadType lastKind;
    };
    // Totals start at 500, grow by half per level and are cut to whole numbers: index 3 gives
    // 1687.5, stored as 1687. At index 12 the growth would give about 64873, which is above 50000,
    // so the total becomes 50000 + 12 * 1000 = 62000 and rises by 1000 per level from there.
    const Case cases[] = {
        {0, 500, HeadType::B},    {1, 750, HeadType::D},    {2, 1125, HeadType::E},
        {3, 1687, HeadType::H},   {4, 2531, HeadType::J},   {5, 3796, HeadType::K},
        {10, 28832, HeadType::K}, {11, 43248, HeadType::K}, {12, 62000, HeadType::K},
        {13, 63000, HeadType::K},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Record().levelNumber = c.index;
        engine.LoadScene("Main");  // a fresh LevelManager for each level
        int32_t total = 0;
        int32_t slots = 0;
        std::vector<HeadType>* kinds = nullptr;
        LevelManager::Instance()->GetLevelData(total, slots, kinds);
        EXPECT_EQ(total, c.totalHP);
        EXPECT_GE(slots, 6);
        EXPECT_LE(slots, 8);
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(*kinds, KindsUpTo(c.lastKind));
        EXPECT_EQ(LevelManager::Instance()->levels.size(), 1u);  // appended, not placed at index
    }
}

TEST_F(LevelPlanTest, AuthoredLevelKeepsItsValuesAndHasItsGapsFilled) {
    LevelManager& manager = *LevelManager::Instance();
    Level authored;
    authored.totalHP = 1200;
    // Record 0 has only a total, so its slot count and kinds must be filled in. Record 1 is
    // complete and keeps its 3 slots and its single kind, although generated levels have 6 to 8
    // slots.
    manager.levels = {authored, Level{}};
    manager.levels[1].totalHP = 900;
    manager.levels[1].slotCount = 3;
    manager.levels[1].headTypes = {HeadType::K};
    int32_t total = 0;
    int32_t slots = 0;
    std::vector<HeadType>* kinds = nullptr;
    manager.GetLevelData(total, slots, kinds);
    EXPECT_EQ(total, 1200);
    EXPECT_GE(slots, 6);
    EXPECT_LE(slots, 8);
    EXPECT_EQ(*kinds, KindsUpTo(HeadType::E));
    EXPECT_EQ(kinds, &manager.levels[0].headTypes);  // the record's own list

    Record().levelNumber = 1;
    manager.GetLevelData(total, slots, kinds);
    EXPECT_EQ(total, 900);
    EXPECT_EQ(slots, 3);
    EXPECT_EQ(*kinds, std::vector<HeadType>{HeadType::K});
}

TEST_F(LevelPlanTest, ListHandedOutStaysTheRecordsOwnWhileLaterLevelsAreAppended) {
    LevelManager& manager = *LevelManager::Instance();
    manager.levels.resize(1);  // one authored level; every later index is generated
    manager.levels[0].totalHP = 1200;
    int32_t total = 0;
    int32_t slots = 0;
    std::vector<HeadType>* first = nullptr;
    manager.GetLevelData(total, slots, first);
    ASSERT_NE(first, nullptr);
    const std::vector<HeadType> firstKinds = *first;
    Record().levelNumber = 5;
    // A call appends at most one level. Five calls take the list from 1 to 6 entries, and the
    // other three find index 5 present and add nothing.
    for (int call = 0; call < 8; ++call) {  // appends until index 5 exists
        std::vector<HeadType>* later = nullptr;
        manager.GetLevelData(total, slots, later);
    }
    EXPECT_EQ(manager.levels.size(), 6u);
    // The pointer was taken before the list grew, so appending must not move the records already
    // there.
    EXPECT_EQ(first, &manager.levels[0].headTypes);
    EXPECT_EQ(*first, firstKinds);
}

// A growth factor of 1 leaves the given total unchanged, which isolates the limit: 50000 itself is
// kept, while 50001 switches to 50000 + 7 * 1000.
TEST_F(LevelPlanTest, TheFiftyThousandBoundary) {
    Level exact;
    exact.Prepare(50000, 1.0f, 7);
    EXPECT_EQ(exact.totalHP, 50000);
    Level above;
    above.Prepare(50001, 1.0f, 7);
    EXPECT_EQ(above.totalHP, 57000);
}

TEST_F(LevelPlanTest, SlotCountsCoverSixToEight) {
    // If the three counts are equally likely, the chance that 200 draws miss one is about 3 *
    // (2/3)^200, practically zero.
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        Level level;
        level.Prepare(500, 1.5f, 0);
        seen.insert(level.slotCount);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{6, 7, 8}));
}

// 140 is twice the upper bound 70 of kind A, and the total must be above it before A is allowed.
TEST_F(LevelPlanTest, NoKindFitsASmallTotal) {
    Level tiny;
    tiny.totalHP = 140;
    EXPECT_TRUE(tiny.GetAvailableHeadTypes().empty());
    tiny.totalHP = 141;
    EXPECT_EQ(tiny.GetAvailableHeadTypes(), std::vector<HeadType>{HeadType::A});
}

TEST_F(LevelPlanTest, HitPointRanges) {
    const HeadSpecs& hitPoints = *HeadSpecs::Instance();
    EXPECT_EQ(hitPoints.GetHpInterval(HeadType::A), std::make_pair(25, 70));
    EXPECT_EQ(hitPoints.GetHpInterval(HeadType::B), std::make_pair(70, 150));
    EXPECT_EQ(hitPoints.GetHpInterval(HeadType::K), std::make_pair(1000, 1500));
    // Values outside A to K, on either side, fall back to the range 60 to 100.
    EXPECT_EQ(hitPoints.GetHpInterval(static_cast<HeadType>(11)), std::make_pair(60, 100));
    EXPECT_EQ(hitPoints.GetHpInterval(static_cast<HeadType>(-1)), std::make_pair(60, 100));
    std::set<int32_t> drawn;
    for (int i = 0; i < 3000; ++i) {
        drawn.insert(hitPoints.GetRandomHP(HeadType::A));
    }
    // The set is sorted, so its ends are the smallest and largest draw. The upper bound 70 is
    // never drawn, and 3000 draws over 45 values make missing either end practically impossible.
    EXPECT_EQ(*drawn.begin(), 25);
    EXPECT_EQ(*drawn.rbegin(), 69);
}

}  // namespace
