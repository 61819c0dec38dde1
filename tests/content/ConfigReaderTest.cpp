#include <filesystem>

#include <gtest/gtest.h>

#include "content/ConfigReader.h"
#include "content/TuningText.h"

namespace {

// The numbers are those of the game's own tuning file, so retuning these entries means changing
// them here too.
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
    // The types are indexed by the value of SlapperType, so their order has to follow the enum.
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

// TOML keeps integers and decimals apart, so a bare 2 arrives as another type than 1.0 and has to
// be converted to 2.0f rather than refused.
TEST(ConfigReader, ReadsAWholeNumberWhereADecimalIsAsked) {
    const std::string text =
        Edited(GameTuningText(), "startIncomeRate = 1.0", "startIncomeRate = 2");
    const ConfigResult result = ConfigReader::ReadText(text, "game.toml");
    ASSERT_TRUE(result.config.has_value()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.config->economy.startIncomeRate, 2.0f);
}

// The faults are a value out of range, a key that is gone and a value of the wrong type, each in
// another table. They are checked by position, so the order of the errors matters as well:
// economy, slappers, scene.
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

// Each faulty file gives exactly the faults listed, in order: a bad value is reported once,
// with nothing worked out from the stand-in it is read as, and geometry that can never play
// is refused with the keys it comes from.
TEST(ConfigReader, GivesEachFaultOnceAndRefusesGeometryThatNeverPlays) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::string> faults;  ///< the start of each fault after "t.toml:LINE: "
    };
    const std::string longName(500, 'x');
    const Case cases[] = {
        {"a decimal where a whole number belongs",
         {{"startHP = 750", "startHP = 750.5"}},
         {"levels.startHP: must be a whole number, not a decimal number"}},
        {"a maximum out of range, not also below its neighbour",
         {{"maxHp = 150", "maxHp = -3"}},
         {"heads.B.maxHp: must be from 26 to 100000000 (is -3)"}},
        {"a hand that cannot reach the heads",
         {{"reach = ", "reach = 0.5"}, {"slotCircleRadius = ", "slotCircleRadius = 20"}},
         {"slappers.reach: a hand at full reach (its hitter from 0.22 to 1.02 m from the rotor's "
          "axis, with slappers.hand's hitterSize and hitterCenter) never meets the heads on "
          "levels.slotCircleRadius = 20"}},
        {"a hand that passes outside the heads",
         {{"reach = ", "reach = 9"}},
         {"slappers.reach: a hand at full reach (its hitter from 8.72 to 9.52 m"}},
        {"large heads crowding a small circle",
         {{"slotCircleRadius = ", "slotCircleRadius = 2.2"}, {"size = 1.25", "size = 2.5"}},
         {"levels.slotCircleRadius: neighbouring heads of the largest kind (heads.K.size = 2.5) "
          "overlap on 6 slots, the fewest a level has: their centres are 2.2 m apart; the "
          "circle needs a radius of at least 2.5"}},
        {"a hand-made level of fewer slots",
         {{"slotCount = 6", "slotCount = 3"},
          {"size = 1.25", "size = 2.5"},
          {"slotCircleRadius = ", "slotCircleRadius = 1.2"},
          {"reach = ", "reach = 1.0"}},
         {"levels.slotCircleRadius: neighbouring heads of the largest kind (heads.K.size = 2.5) "
          "overlap on 3 slots"}},
        {"merge sparks whose fastest is slower than their slowest",
         {{"mergeSparkMaxSpeed = ", "mergeSparkMaxSpeed = 1.0"}},
         {"effects.mergeSparkMaxSpeed: must be at least mergeSparkMinSpeed"}},
        {"a next-level button wider than its card",
         {{"nextLevel = ", "nextLevel = [900, 160]"}},
         {"hud.layout.nextLevel: must fit inside the card"}},
        {"no geometry judged from a refused radius",
         {{"slotCircleRadius = ", "slotCircleRadius = \"far\""}},
         {"levels.slotCircleRadius: must be a number, not a string"}},
        {"a long bad value quoted in part",
         {{"shape = \"sphere\"", "shape = \"" + longName + "\""}},
         {"heads.A.shape: must be one of \"sphere\", \"egg\", \"box\", \"barrel\" (is \"" +
          longName.substr(0, 80) + "\"... (500 bytes in all))"}},
        {"a long unknown key quoted in part",
         {{"startHP = 750", "startHP = 750\n" + longName + " = 1"}},
         {"\"levels." + longName.substr(0, 73) + "\"... (507 bytes in all): unknown key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = GameTuningText();
        for (const auto& [line, replacement] : c.edits) {
            text = Edited(text, line, replacement);
        }
        const ConfigResult result = ConfigReader::ReadText(text, "t.toml");
        EXPECT_FALSE(result.config.has_value());
        ASSERT_EQ(result.errors.size(), c.faults.size()) << ::testing::PrintToString(result.errors);
        for (size_t i = 0; i < c.faults.size(); ++i) {
            const std::string& fault = result.errors[i];
            const size_t start = fault.find(": ") + 2;
            EXPECT_EQ(fault.substr(start, c.faults[i].size()), c.faults[i]) << fault;
            EXPECT_LE(fault.size(), 400u);
        }
    }
}

}  // namespace

TEST(ConfigReader, FindsTheSourceTreesFileFromTheBuildTreeAndTheInstalledCopyElsewhere) {
    // This suite runs from the build tree.
    const std::filesystem::path source = ConfigReader::DefaultPath();
    EXPECT_TRUE(std::filesystem::exists(source)) << source;
    EXPECT_EQ(source.filename(), "game.toml");
    EXPECT_EQ(source.parent_path().parent_path().filename(), "assets") << source;
    struct Case {
        std::filesystem::path executable;
        std::string expected;
    };
    const Case cases[] = {
        {"/usr/games/whirlslap", "/usr/share/games/whirlslap/config/game.toml"},
        {"/opt/whirlslap/games/whirlslap", "/opt/whirlslap/share/games/whirlslap/config/game.toml"},
        {"/usr/local/games/../games/whirlslap",
         "/usr/local/share/games/whirlslap/config/game.toml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigReader::DefaultPathFor(c.executable), c.expected) << c.executable;
    }
}
