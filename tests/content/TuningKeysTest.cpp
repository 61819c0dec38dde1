#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "content/ConfigReader.h"
#include "content/TuningText.h"

namespace {

const TuningKey* Find(const std::vector<TuningKey>& keys, const std::string& path) {
    for (const TuningKey& key : keys) {
        if (key.path == path) {
            return &key;
        }
    }
    return nullptr;
}

TEST(TuningKeys, ListEveryValueOfTheFileInItsOrder) {
    const std::string text = GameTuningText();
    const ConfigResult result = ConfigReader::ReadText(text, "game.toml");
    ASSERT_TRUE(result.config.has_value());
    // Every "key = value" line of the file is one listed key, on its line, in the file's order.
    // A bare key at the start of a line, then "=".
    const auto assigns = [](const std::string& line) {
        size_t i = 0;
        while (i < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[i])) != 0 || line[i] == '_')) {
            ++i;
        }
        while (i > 0 && i < line.size() && line[i] == ' ') {
            ++i;
        }
        return i > 0 && i < line.size() && line[i] == '=';
    };
    std::set<uint32_t> valueLines;
    uint32_t number = 1;
    for (size_t at = 0; at < text.size(); ++number) {
        const size_t end = text.find('\n', at);
        if (assigns(text.substr(at, end - at))) {
            valueLines.insert(number);
        }
        at = end == std::string::npos ? text.size() : end + 1;
    }
    std::set<uint32_t> listed;
    uint32_t previous = 0;
    for (const TuningKey& key : result.keys) {
        listed.insert(key.line);
        EXPECT_GE(key.line, previous) << key.path;
        previous = key.line;
    }
    EXPECT_EQ(listed, valueLines);
    EXPECT_EQ(result.keys.size(), valueLines.size());
}

TEST(TuningKeys, CarryTheReadersRangesValuesAndTheFilesComments) {
    const ConfigResult result = ConfigReader::ReadText(GameTuningText(), "game.toml");
    const TuningKey* rate = Find(result.keys, "economy.startIncomeRate");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->kind, TuningKey::Kind::Float);
    EXPECT_FLOAT_EQ(static_cast<float>(rate->min), 0.01f);
    EXPECT_EQ(rate->number, 1.0);
    EXPECT_EQ(rate->comment.rfind("income rate before any income purchase\nIncome rate: what", 0),
              0u)
        << rate->comment;

    // A key in a paragraph under the comment of its first key shares that comment.
    const TuningKey* speeds = Find(result.keys, "economy.speedLevels");
    ASSERT_NE(speeds, nullptr);
    EXPECT_EQ(speeds->kind, TuningKey::Kind::IntList);
    EXPECT_EQ(speeds->comment.rfind("Price rows:", 0), 0u) << speeds->comment;

    const TuningKey* shape = Find(result.keys, "heads.A.shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->kind, TuningKey::Kind::Choice);
    EXPECT_EQ(shape->names, (std::vector<std::string>{"sphere", "egg", "box", "barrel"}));
    EXPECT_EQ(shape->text, "\"sphere\"");

    const TuningKey* total = Find(result.keys, "levels.level[0].totalHP");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->number, 700.0);

    const TuningKey* sky = Find(result.keys, "scene.sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->kind, TuningKey::Kind::Color);
    EXPECT_EQ(sky->text, "\"#8fd3ff\"");
}

}  // namespace
