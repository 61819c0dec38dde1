#include <sstream>

#include <gtest/gtest.h>

#include "content/ConfigReader.h"
#include "content/TuningText.h"
#include "content/TuningWriter.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

/// The lines that differ between two texts of the same line count, as "before => after".
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before);
    const std::vector<std::string> b = Lines(after);
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            changed.push_back(a[i] + " => " + b[i]);
        }
    }
    return changed;
}

TEST(TuningWriter, ChangesOnlyTheEditedValuesOfTheGamesOwnFile) {
    const std::string before = GameTuningText();
    const TuningWriteResult written =
        TuningWriter::Apply(before,
                            {{"economy.startIncomeRate", "2.5"},
                             {"economy.speedLevels", "[25, 70]"},
                             {"economy.slapperLevels[1]", "40"},
                             {"levels.level[0].totalHP", "800"},
                             {"heads.A.colors", "[\"#ff0000\", \"#00ff00\"]"},
                             {"scene.sky", "\"#102030\""}},
                            "game.toml");
    ASSERT_TRUE(written.text.has_value()) << ::testing::PrintToString(written.errors);
    // The diff of the file: one line per edit, the value alone changed, its comment kept.
    const std::string incomeBefore =
        "startIncomeRate = 1.0        # income rate before any income purchase";
    const std::string incomeAfter =
        "startIncomeRate = 2.5        # income rate before any income purchase";
    const std::string slappersBefore = "slapperLevels = [5, 35, 90, 200, 420, 500, 1100]";
    const std::string slappersAfter = "slapperLevels = [5, 40, 90, 200, 420, 500, 1100]";
    EXPECT_EQ(ChangedLines(before, *written.text),
              (std::vector<std::string>{
                  incomeBefore + " => " + incomeAfter,
                  "speedLevels = [20, 60, 140, 300, 650, 1300] => speedLevels = [25, 70]",
                  slappersBefore + " => " + slappersAfter, "totalHP = 700 => totalHP = 800",
                  "colors = [\"#ffe3b8\", \"#f6d29c\"] => colors = [\"#ff0000\", \"#00ff00\"]",
                  "sky = \"#8fd3ff\" => sky = \"#102030\""}));

    const ConfigResult read = ConfigReader::ReadText(*written.text, "game.toml");
    ASSERT_TRUE(read.config.has_value()) << ::testing::PrintToString(read.errors);
    const GameConfig& c = *read.config;
    EXPECT_EQ(c.economy.startIncomeRate, 2.5f);
    ASSERT_EQ(c.economy.speedLevels.size(), 2u);
    EXPECT_EQ(c.economy.speedLevels[0].cost, 25);
    EXPECT_EQ(c.economy.speedLevels[1].cost, 70);
    EXPECT_EQ(c.economy.slapperLevels[1].cost, 40);
    EXPECT_EQ(c.levels.levels[0].totalHP, 800);
    EXPECT_EQ(c.heads.kinds[0].colors[0], (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(TuningWriter, KeepsLayoutItCannotSeeInTheValues) {
    // Comments after values, a list over several lines, CRLF line ends, a code point of two
    // bytes before the edited entry on its line, a key written in a sub-table header.
    const std::string before =
        "# top\r\n"
        "a = 1 # one\r\n"
        "names = [\"\xC3\xA9t\xC3\xA9\", 2, 3]   # mixed\r\n"
        "rows = [\r\n"
        "  10,  # first\r\n"
        "  20,\r\n"
        "]\r\n"
        "\r\n"
        "[t.sub]\r\n"
        "x = 'lit'\r\n";
    const TuningWriteResult written = TuningWriter::Apply(
        before, {{"a", "7"}, {"names[1]", "5"}, {"rows", "[1]"}, {"t.sub.x", "\"basic\""}},
        "f.toml");
    ASSERT_TRUE(written.text.has_value()) << ::testing::PrintToString(written.errors);
    EXPECT_EQ(*written.text,
              "# top\r\n"
              "a = 7 # one\r\n"
              "names = [\"\xC3\xA9t\xC3\xA9\", 5, 3]   # mixed\r\n"
              "rows = [1]\r\n"
              "\r\n"
              "[t.sub]\r\n"
              "x = \"basic\"\r\n");
}

TEST(TuningWriter, WritesNothingForNoEdits) {
    const std::string before = GameTuningText();
    const TuningWriteResult written = TuningWriter::Apply(before, {}, "game.toml");
    ASSERT_TRUE(written.text.has_value());
    EXPECT_EQ(*written.text, before);
}

TEST(TuningWriter, RefusesWhatItCannotWriteFaithfully) {
    struct Case {
        std::vector<TuningEdit> edits;
        std::string error;
    };
    const std::string text = "a = 1\nlist = [1, 2]\n[t]\nb = 2\n[[rows]]\nc = 3\n";
    const std::vector<Case> cases = {
        {{{"nope", "1"}}, "f.toml: nope: no such key in the file"},
        {{{"t.nope", "1"}}, "f.toml: t.nope: no such key in the file"},
        {{{"list[5]", "1"}}, "f.toml: list[5]: no such key in the file"},
        {{{"t", "{ b = 3 }"}}, "f.toml:3: t: is a table, not a value"},
        {{{"rows", "[]"}}, "f.toml:5: rows: is a table, not a value"},
        {{{"a", "[1,"}}, "f.toml:1: a: the new value [1, is not a value of the file's kind"},
        {{{"a", "2 # sneaky"}}, "f.toml:1: a: the new value 2 # sneaky must be one value alone"},
        {{{"a", "2\nz = 3"}}, "must be one value alone"},
        {{{"a", "2"}, {"a", "3"}}, "f.toml:1: a: edited twice"},
        {{{"list", "[3]"}, {"list[0]", "4"}}, "f.toml:2: list[0]: edited twice"},
    };
    for (const Case& c : cases) {
        const TuningWriteResult written = TuningWriter::Apply(text, c.edits, "f.toml");
        EXPECT_FALSE(written.text.has_value()) << c.error;
        ASSERT_EQ(written.errors.size(), 1u) << c.error;
        EXPECT_NE(written.errors[0].find(c.error), std::string::npos) << written.errors[0];
    }
}

TEST(TuningWriter, RefusesAFileThatIsNotToml) {
    const TuningWriteResult written = TuningWriter::Apply("a = 1\nb = = 2\n", {{"a", "2"}}, "f");
    EXPECT_FALSE(written.text.has_value());
    ASSERT_EQ(written.errors.size(), 1u);
    EXPECT_EQ(written.errors[0].rfind("f:2: ", 0), 0u) << written.errors[0];
}

TEST(TuningWriter, ReadsTheCommandLinesForm) {
    struct Case {
        std::string text;
        std::optional<std::pair<std::string, std::string>> edit;
    };
    const std::vector<Case> cases = {
        {"economy.maxSlapperCount=9", {{"economy.maxSlapperCount", "9"}}},
        {" scene.sky = \"#010203\" ", {{"scene.sky", "\"#010203\""}}},
        {"a=b=c", {{"a", "b=c"}}},
        {"novalue=", std::nullopt},
        {"=3", std::nullopt},
        {"noequals", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TuningEdit> edit = TuningWriter::ParseEdit(c.text);
        ASSERT_EQ(edit.has_value(), c.edit.has_value()) << c.text;
        if (edit) {
            EXPECT_EQ(edit->key, c.edit->first) << c.text;
            EXPECT_EQ(edit->value, c.edit->second) << c.text;
        }
    }
}

}  // namespace
