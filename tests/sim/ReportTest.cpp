/*
 * Builds small traces with known numbers and follows them through ReadTrace into a RunSummary, and
 * from there through WriteReport into CSV, JSON, HTML and SVG files. The expected values are
 * worked out by hand from the events in WriteTrace, so changing an event there means changing the
 * checks below. Each test writes in a scratch folder.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/EventTrace.h"
#include "sim/Report.h"
#include "sim/TraceSummary.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Two levels as the game writes them: level 1 with a purchase 4 s in, level 2 left unfinished.
fs::path WriteTrace(const fs::path& folder, double levelOneSeconds) {
    fs::path file = folder / "trace.jsonl";
    // The stream closes when the function returns, so the caller can read the complete file at
    // once. Events up to 6 seconds are fixed and the rest shift with levelOneSeconds, which has to
    // be larger for the times to keep rising.
    std::ofstream out(file);
    out << TraceLine(1, 0.0, "level_started", {{"level", 1}, {"money", 0.0f}, {"heads", "A A B"}})
        << '\n'
        << TraceLine(60, 1.0, "slap",
                     {{"slapper", "Hand"}, {"head", "A"}, {"damage", 1}, {"money", 6.0f}})
        << '\n'
        << TraceLine(240, 4.0, "purchase", {{"button", "slapper"}, {"price", 5}, {"level", 1}})
        << '\n'
        << TraceLine(300, 5.0, "boost", {{"on", true}}) << '\n'
        << TraceLine(360, 6.0, "merge", {{"from", "Hand"}, {"to", "Kick"}}) << '\n'
        << TraceLine(400, levelOneSeconds, "level_finished", {{"level", 1}, {"money", 1.0f}})
        << '\n'
        << TraceLine(460, levelOneSeconds + 1.0, "explosion", {{"payout", 20.0f}}) << '\n'
        << TraceLine(600, levelOneSeconds + 3.0, "level_started",
                     {{"level", 2}, {"money", 21.0f}, {"heads", "B C"}})
        << '\n'
        << TraceLine(700, levelOneSeconds + 13.0, "slap",
                     {{"slapper", "Kick"}, {"head", "C"}, {"damage", 2}, {"money", 3.5f}})
        << '\n';
    return file;
}

TEST(TraceSummary, CountsEachLevelAndFollowsTheMoney) {
    const ScratchFolder scratch("ws-report-test");
    const fs::path& folder = scratch.Path();
    RunSummary run;
    std::string error;
    ASSERT_TRUE(ReadTrace(WriteTrace(folder, 30.0), &run, &error)) << error;
    ASSERT_EQ(run.levels.size(), 2u);
    const LevelRow& one = run.levels[0];
    EXPECT_TRUE(one.finished);
    EXPECT_DOUBLE_EQ(one.seconds, 30.0);
    EXPECT_EQ(one.slaps, 1);
    EXPECT_EQ(one.purchases[2], 1);  // one hand added
    EXPECT_DOUBLE_EQ(one.firstPurchase, 4.0);
    EXPECT_DOUBLE_EQ(one.moneyStart, 0.0);
    // 0 + 6 from the slap - 5 for the purchase = 1. The payout of 20 comes a second after
    // completion and shows up in the 21 that level 2 starts with.
    EXPECT_DOUBLE_EQ(one.moneyEnd, 1.0);  // at completion: the payout still flies
    EXPECT_EQ(one.heads, "A A B");
    const LevelRow& two = run.levels[1];
    EXPECT_FALSE(two.finished);
    // Level 2 starts at 33 seconds and the last event is at 43.
    EXPECT_DOUBLE_EQ(two.seconds, 10.0);  // to the end of the trace
    // 21 at the start plus 3.5 from the slap.
    EXPECT_DOUBLE_EQ(two.moneyEnd, 24.5);
    ASSERT_FALSE(run.money.empty());
    EXPECT_DOUBLE_EQ(run.money.back().second, 24.5);
    ASSERT_EQ(run.purchases.size(), 1u);
    EXPECT_EQ(run.purchases[0].price, 5);
}

TEST(TraceSummary, ABrokenLineIsNamedWithItsFileAndNumber) {
    const ScratchFolder scratch("ws-report-test");
    const fs::path& folder = scratch.Path();
    const fs::path file = folder / "trace.jsonl";
    std::ofstream(file) << TraceLine(1, 0.0, "level_started", {{"level", 1}, {"money", 0.0f}})
                        << "\n{\"event\":\"slap\"\n";
    RunSummary run;
    std::string error;
    EXPECT_FALSE(ReadTrace(file, &run, &error));
    EXPECT_NE(error.find("trace.jsonl:2:"), std::string::npos) << error;
}

TEST(Report, WritesTheTablesThePlotsAndAPageThatNamesEveryPlot) {
    const ScratchFolder scratch("ws-report-test");
    const fs::path& folder = scratch.Path();
    std::vector<TuningRuns> tunings(2);
    const double levelOne[] = {30.0, 95.0};  // the second tuning misses the level-one goal
    for (size_t t = 0; t < tunings.size(); ++t) {
        tunings[t].label = t == 0 ? "game.toml" : "other.toml";
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            RunSummary run;
            // The trace holds no seed, so it is set here, and ReadTrace has to leave it alone: the
            // CSV check below looks for a row with seed 2.
            run.seed = seed;
            std::string error;
            // Each round overwrites the same trace file, which works because the trace is read
            // into `run` before the next one is written.
            ASSERT_TRUE(ReadTrace(WriteTrace(folder, levelOne[t]), &run, &error)) << error;
            tunings[t].runs.push_back(run);
        }
    }
    std::string error;
    ASSERT_TRUE(WriteReport(folder / "report", tunings, {2, 1.5, 4}, &error)) << error;

    const std::string csv = Slurp(folder / "report" / "levels.csv");
    // rfind with position 0 succeeds only if the text begins with the given header.
    EXPECT_EQ(csv.rfind("tuning,seed,level,finished,seconds,slaps,purchases_income,", 0), 0u);
    // Seed 2, level 1, finished, 30 seconds, one slap; then four purchase counts with only the
    // third at 1, the first purchase at 4 seconds, money from 0 to 1 and the heads. The leading
    // line break ties the match to the start of a row.
    EXPECT_NE(csv.find("\ngame.toml,2,1,1,30.000,1,0,0,1,0,4.000,0.00,1.00,A A B\n"),
              std::string::npos)
        << csv;
    // The 0 after level 2 is the finished flag, as that level never ends in the trace.
    EXPECT_NE(csv.find("\nother.toml,1,2,0,"), std::string::npos) << csv;

    const auto summary = nlohmann::json::parse(Slurp(folder / "report" / "summary.json"));
    ASSERT_EQ(summary["tunings"].size(), 2u);
    // Level one takes 30 seconds in the first tuning and 95 in the second, so only the first meets
    // the goal.
    EXPECT_TRUE(summary["tunings"][0]["goals"]["levelOneTime"]["met"].get<bool>());
    EXPECT_FALSE(summary["tunings"][1]["goals"]["levelOneTime"]["met"].get<bool>());
    EXPECT_TRUE(summary["tunings"][0]["goals"]["firstPurchase"]["met"].get<bool>());
    // Level 2 was finished by no seed, so the goal for every level is missed.
    EXPECT_FALSE(summary["tunings"][0]["goals"]["levelTimes"]["met"].get<bool>());
    EXPECT_EQ(summary["tunings"][0]["perLevel"][0]["finishedSeeds"].get<int>(), 2);

    const std::string html = Slurp(folder / "report" / "report.html");
    for (const char* plot :
         {"Time per level", "Money and prices over game time", "Purchases over time"}) {
        // The figure must follow its heading directly and hold the plot as inline SVG, so the page
        // shows it without the separate files.
        EXPECT_NE(html.find(std::string("<h2>") + plot + "</h2>\n<figure><svg"), std::string::npos)
            << plot;
    }
    for (const char* svg :
         {"time-per-level.svg", "money-over-time.svg", "purchases-over-time.svg"}) {
        const std::string text = Slurp(folder / "report" / svg);
        EXPECT_NE(text.find("other.toml"), std::string::npos) << svg << " lacks the compared file";
    }
}

}  // namespace
