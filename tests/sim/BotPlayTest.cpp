/*
 * Plays the game headless through three levels for each seed, then audits the trace that the run
 * left behind. The events are replayed in file order: slaps and explosions add to a running
 * balance and purchases take from it. That balance is compared with the money the game states
 * whenever a level ends and when the next one starts.
 */
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/SeedRun.h"
#include "sim/TuningCheck.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file that cannot be opened gives an empty list, which the caller notices by its count of
// finished levels.
std::vector<Json> ReadLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        lines.push_back(Json::parse(text));  // throws, failing the case, on a broken line
    }
    return lines;
}

/// Money kept in single precision drifts from an exact sum by at most half a unit in the last
/// place per change.
bool AddsUp(double expected, double actual, int64_t changes) {
    // The scale is at least 1, so sums near zero keep a usable tolerance. With 1000 as the larger
    // amount and no changes, about 0.00012 is allowed.
    const double scale = std::max({std::fabs(expected), std::fabs(actual), 1.0});
    return std::fabs(expected - actual) <= static_cast<double>(changes + 1) * FLT_EPSILON * scale;
}

class BotPlay : public ::testing::TestWithParam<uint32_t> {};

// The real game, headless, from a fresh install: the bot must get through three levels, and
// the trace it leaves must account for every coin.
TEST_P(BotPlay, FinishesLevelsOneToThreeAndTheTraceAccountsForTheMoney) {
    std::string error;
    const std::optional<GameConfig> config = ReadTuning("", &error);
    ASSERT_TRUE(config) << error;
    // The seed in the name keeps the runs of different seeds apart.
    const ScratchFolder scratch("ws-bot-play-" + std::to_string(GetParam()));
    const fs::path& folder = scratch.Path();
    SeedRunSettings settings;
    settings.seed = GetParam();
    settings.levels = 3;
    settings.dataDir = folder / "data";
    settings.trace = folder / "trace.jsonl";
    settings.maxLevelSeconds = 600.0;
    {
        // The run is destroyed at the end of this block, before its trace is read.
        std::unique_ptr<SeedRun> run = SeedRun::Start(*config, settings, &error);
        ASSERT_TRUE(run) << error;
        EXPECT_TRUE(run->PlayToEnd()) << "stalled after " << run->LevelsFinished() << " levels";
    }

    const std::vector<Json> lines = ReadLines(settings.trace);
    const std::set<std::string> known = {"level_started", "level_finished", "slap", "explosion",
                                         "purchase",      "merge",          "boost"};
    std::set<std::string> seen;
    uint64_t frame = 0;
    double time = 0.0;
    int32_t level = 0;
    int32_t finished = 0;
    double money = 0.0;
    int64_t changes = 0;
    for (const Json& line : lines) {
        ASSERT_TRUE(line.is_object());
        const std::string event = line.at("event").get<std::string>();
        ASSERT_TRUE(known.count(event)) << line.dump();
        seen.insert(event);
        // Several events may share a frame or a time, but neither may go back.
        EXPECT_GE(line.at("frame").get<uint64_t>(), frame) << line.dump();
        EXPECT_GE(line.at("time").get<double>(), time) << line.dump();
        frame = line["frame"].get<uint64_t>();
        time = line["time"].get<double>();
        if (event == "level_started") {
            // The first level has no earlier balance to compare with. For later ones this check
            // also covers payouts that arrive after level_finished, as those still change the
            // balance.
            if (level > 0) {
                EXPECT_TRUE(AddsUp(money, line.at("money").get<double>(), changes))
                    << "level " << level << " should hand on " << money << ": " << line.dump();
            }
            level = line.at("level").get<int32_t>();
            EXPECT_EQ(level, finished + 1);
            // The balance restarts from the stated amount and the count of changes from zero, so
            // rounding does not build up over levels.
            money = line["money"].get<double>();
            changes = 0;
        } else if (event == "level_finished") {
            EXPECT_EQ(line.at("level").get<int32_t>(), level);
            EXPECT_TRUE(AddsUp(money, line.at("money").get<double>(), changes))
                << "level " << level << " should end with " << money << ": " << line.dump();
            ++finished;
        } else if (event == "slap") {
            EXPECT_GT(line.at("damage").get<int32_t>(), 0);
            money += line.at("money").get<double>();
            ++changes;
        } else if (event == "explosion") {
            money += line.at("payout").get<double>();
            ++changes;
        } else if (event == "purchase") {
            EXPECT_GT(line.at("price").get<int64_t>(), 0);
            money -= static_cast<double>(line.at("price").get<int64_t>());
            ++changes;
        }
    }
    EXPECT_EQ(finished, 3);
    // A merge is a known event but is not demanded here.
    for (const char* event :
         {"level_started", "level_finished", "slap", "explosion", "purchase", "boost"}) {
        EXPECT_TRUE(seen.count(event)) << "no " << event << " in three levels";
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotPlay, ::testing::Values(1u, 2u, 3u));

}  // namespace
