#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/LevelNumberData.h"
#include "core/PlayerDataLimits.h"
#include "core/SaveSystemAdapter.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace {

class StoredRecordTest : public GameFixture {
  protected:
    /// The store as read from a file holding the four keys, then `line` (which wins).
    void Stored(const std::string& line) {
        std::string error;
        // A failed ASSERT returns from this helper only, so the calling test still runs on after
        // it.
        ASSERT_TRUE(
            Store().Parse("# whirlslap preferences 1\n"
                          "int levelNumber 4\nfloat money 12.5\n"
                          "int incomeRateLevel 2\nint soundOn 1\n" +
                              line + "\n",
                          error))
            << error;
    }
};

TEST_F(StoredRecordTest, ValuesTheGameNeverWritesAreBroughtBackAndTheRestIsKept) {
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    struct Case {
        const char* line;
        PlayerData record;
        const char* warning;  // empty: none
    };
    // Each record lists level, money, income level and sound, and differs from the stored {4,
    // 12.5, 2, 1} in at most the field its line overrides. Two corrections can follow each other:
    // `float levelNumber 3e9` is first converted to the integer 2147483647 and then lowered to
    // 1000000.
    const Case cases[] = {
        {"float money nan", {4, 0.0f, 2, 1}, "saved 'money' is nan, which the game never writes"},
        {"float money -inf", {4, 0.0f, 2, 1}, "saved 'money' is -inf"},
        {"float money -0.5", {4, 0.0f, 2, 1}, "saved 'money' is -0.5"},
        {"float money inf", {4, kMaxFloat, 2, 1}, "read as 3.4028235e+38"},
        {"float money 3.4028235e+38", {4, kMaxFloat, 2, 1}, ""},
        {"int levelNumber -3", {0, 12.5f, 2, 1}, "saved 'levelNumber' is -3"},
        {"int levelNumber 2147483647", {1000000, 12.5f, 2, 1}, "read as 1000000"},
        {"int levelNumber 1000000", {1000000, 12.5f, 2, 1}, ""},
        {"int incomeRateLevel -2147483648", {4, 12.5f, 0, 1}, "saved 'incomeRateLevel'"},
        {"int incomeRateLevel 1000001", {4, 12.5f, 1000000, 1}, "read as 1000000"},
        {"int soundOn 2", {4, 12.5f, 2, 2}, ""},  // a meaning of its own: kept
        {"int soundOn -7", {4, 12.5f, 2, -7}, ""},
        // The other numeric type is converted (the store warns).
        {"int money 40", {4, 40.0f, 2, 1}, "key 'money' holds the integer 40"},
        {"float levelNumber 7", {7, 12.5f, 2, 1}, "key 'levelNumber' holds the number 7"},
        {"float levelNumber 3e9", {1000000, 12.5f, 2, 1}, "saved 'levelNumber' is 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, warnings from the previous case would fail the cases that expect none.
        engine.GetLog().Clear();
        Stored(c.line);
        const PlayerData record = SaveSystemAdapter::LoadPlayerData();
        EXPECT_EQ(record.levelNumber, c.record.levelNumber);
        EXPECT_EQ(record.money, c.record.money);
        EXPECT_EQ(record.incomeRateLevel, c.record.incomeRateLevel);
        EXPECT_EQ(record.soundOn, c.record.soundOn);
        const auto warnings = engine.GetLog().Texts(LogLevel::Warning);
        if (*c.warning == '\0') {
            // The streamed message is evaluated only when the expectation fails, so warnings[0] is
            // not touched while the list is empty.
            EXPECT_TRUE(warnings.empty()) << warnings[0];
        } else {
            ASSERT_FALSE(warnings.empty());
            // The last warning is the one to compare: for 3e9 the range warning has to come after
            // the one about the type.
            EXPECT_NE(warnings.back().find(c.warning), std::string::npos) << warnings.back();
        }
        // What is saved back is a value the game writes, with the key's own type.
        SaveSystemAdapter::SavePlayerData(record);
        const std::string text = Store().Serialize();
        // The type is part of the searched text, so a level read from a `float` line must be saved
        // as an `int`.
        EXPECT_NE(text.find("int levelNumber " + std::to_string(c.record.levelNumber) + "\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("float money "), std::string::npos) << text;
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
}

// LevelNumberData reads the key without going through the record, so the limit has to hold on this
// path as well.
TEST_F(StoredRecordTest, TheDirectLevelNumberReadIsHeldTheSameWay) {
    Stored("int levelNumber 2147483647");
    EXPECT_EQ(LevelNumberData::LevelNumber(), PlayerDataLimits::kMaxLevel);
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Warning, "saved 'levelNumber' is 2147483647"));
}

TEST_F(StoredRecordTest, TheHighestLevelLeavesTheLevelPlanInRangeForAMillionLevelsMore) {
    Stored("int levelNumber 2147483647");  // overflowed the plan's integers before
    int32_t total = 0;
    int32_t slots = 0;
    std::vector<HeadType>* kinds = nullptr;
    LevelManager::Instance()->GetLevelData(total, slots, kinds);
    // With the highest level at 1000000 this is 1000050000, still within 32 bits.
    EXPECT_EQ(total, PlayerDataLimits::kMaxLevel * 1000 + 50000);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->size(), 11u);
    // Levels completed past the highest stored one keep every total, plus the largest head on
    // top of it, below 2^31.
    Level later;
    later.Prepare(500, 1.5f, PlayerDataLimits::kMaxLevel + 1000000);
    // Level 2000000 gives 2000000 * 1000 + 50000. Another 1500 makes 2000051500, below 2147483647;
    // the sum is done in 64 bits so that the check itself cannot overflow.
    EXPECT_EQ(later.totalHP, 2000050000);
    EXPECT_LT(int64_t{later.totalHP} + 1500, int64_t{std::numeric_limits<int32_t>::max()});
}

TEST_F(StoredRecordTest, SaveIfChangedWritesOnlyAChangedRecordAndReachesTheDisk) {
    const ScratchFolder scratch("ws-autosave");
    const std::filesystem::path file = scratch / "preferences.txt";
    engine.SetStore(std::make_unique<PreferenceStore>(engine.GetLog(), file));
    Record();  // loaded: nothing changed yet
    EXPECT_FALSE(PlayerDataManager::SaveIfChanged());
    EXPECT_FALSE(std::filesystem::exists(file));
    Record().money = 30.0f;
    EXPECT_TRUE(PlayerDataManager::SaveIfChanged());
    EXPECT_EQ(PreferenceStore(engine.GetLog(), file).GetFloat("money"), 30.0f);
    EXPECT_FALSE(PlayerDataManager::SaveIfChanged());  // saved: unchanged again
    // A key written to the store directly does not count as a change of the record.
    LevelNumberData::SetLevelNumber(9);
    EXPECT_FALSE(PlayerDataManager::SaveIfChanged());
    EXPECT_EQ(PreferenceStore(engine.GetLog(), file).GetInt("levelNumber"), 0);
    // The pause save still writes the record's four keys over it.
    engine.NotifyPause(true);
    EXPECT_EQ(PreferenceStore(engine.GetLog(), file).GetInt("levelNumber"), 0);
    Record().levelNumber = 3;
    engine.NotifyPause(true);
    EXPECT_FALSE(PlayerDataManager::SaveIfChanged());  // the pause saved it
}

}  // namespace
