#include <gtest/gtest.h>

#include "content/ConfigReader.h"
#include "content/TuningText.h"

namespace {

TEST(ConfigReader, ReadsTheGamesOwnFile) {
    const ConfigResult result = ConfigReader::ReadFile(ConfigReader::DefaultPath());
    ASSERT_TRUE(result.config.has_value()) << ::testing::PrintToString(result.errors);
    EXPECT_TRUE(result.errors.empty());
    const GameConfig& c = *result.config;
    EXPECT_EQ(c.economy.maxSlapperCount, 8);
    EXPECT_FALSE(c.economy.slapperLevels.empty());
    EXPECT_EQ(c.heads.kinds[0].maxHp, 70);
    EXPECT_EQ(c.heads.kinds[10].maxHp, 1500);
    for (const HeadLookConfig& kind : c.heads.kinds) {
        EXPECT_GE(kind.colors.size(), 2u);
    }
    EXPECT_EQ(c.slappers.types[static_cast<size_t>(SlapperType::Hand)].power, 3);
}

TEST(ConfigReader, TakesZeroAndEmptyInALevelAsGenerate) {
    // The file's second level leaves its total and kinds to the level plan.
    const ConfigResult result = ConfigReader::ReadText(GameTuningText(), "game.toml");
    ASSERT_TRUE(result.config.has_value()) << ::testing::PrintToString(result.errors);
    ASSERT_GE(result.config->levels.levels.size(), 2u);
    const LevelConfig& second = result.config->levels.levels[1];
    EXPECT_EQ(second.totalHP, 0);
    EXPECT_TRUE(second.headTypes.empty());
    const LevelConfig& first = result.config->levels.levels[0];
    EXPECT_EQ(first.headTypes, (std::vector<HeadType>{HeadType::A, HeadType::A, HeadType::B}));
}

TEST(ConfigReader, ReadsAWholeNumberWhereADecimalIsAsked) {
    const std::string text =
        Edited(GameTuningText(), "startIncomeRate = 1.0", "startIncomeRate = 2");
    const ConfigResult result = ConfigReader::ReadText(text, "game.toml");
    ASSERT_TRUE(result.config.has_value()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.config->economy.startIncomeRate, 2.0f);
}

TEST(ConfigReader, ReportsEveryFaultOfAFileInOnePass) {
    std::string text = GameTuningText();
    text = Edited(text, "maxSlapperCount = 8", "maxSlapperCount = 99");
    text = Edited(text, "trailTime = ", "");
    text = Edited(text, "sky = ", "sky = 3");
    const ConfigResult result = ConfigReader::ReadText(text, "t.toml");
    EXPECT_FALSE(result.config.has_value());
    ASSERT_EQ(result.errors.size(), 3u) << ::testing::PrintToString(result.errors);
    EXPECT_NE(result.errors[0].find("economy.maxSlapperCount: must be from 1 to 12 (is 99)"),
              std::string::npos);
    EXPECT_NE(result.errors[1].find("slappers.trailTime: missing"), std::string::npos);
    EXPECT_NE(result.errors[2].find("scene.sky: must be a colour"), std::string::npos);
}

TEST(ConfigReader, RefusesAnEmptyFileKeyByKey) {
    const ConfigResult result = ConfigReader::ReadText("", "empty.toml");
    EXPECT_FALSE(result.config.has_value());
    // One fault per missing table: nothing inside a missing table is listed on top of it.
    EXPECT_EQ(result.errors.size(), 9u) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.errors.front(), "empty.toml:1: economy: missing");
}

}  // namespace
