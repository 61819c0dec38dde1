/*
 * Runs the simulator's command-line parser in-process and checks both outcomes: refused input
 * gives exit status 2 with a telling message, accepted input gives options and no exit code. A
 * table of cases drives the refusals, and one plain test covers the defaults and the values read.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/SimOptions.h"
#include "support/ScratchFolder.h"

namespace {

SimCommandLine Parse(std::vector<const char*> args) {
    // The parser takes a C-style argument array, so the program name has to sit at index 0: two
    // arguments from a test arrive as a count of 3.
    args.insert(args.begin(), "whirlslap-sim");
    return ParseSimCommandLine(static_cast<int>(args.size()), args.data());
}

struct Refused {
    std::vector<const char*> args;
    const char* says;  // part of the message
};

class SimRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(SimRefusals, ExitWithStatusTwoSayingWhatIsWrong) {
    const SimCommandLine r = Parse(GetParam().args);
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
}

const std::string& BrokenTuning() {
    static const ScratchFolder scratch("ws-sim-options");
    // Both locals are static, so the file is written once and the string outlives the call;
    // Refused keeps the raw c_str() pointer until its test runs. The temporary stream closes at
    // the end of its statement, so the file is complete before a parser opens it.
    static const std::string path = [] {
        const auto file = scratch / "broken.toml";
        std::ofstream(file) << "[economy]\nstartIncomeRate = \"lots\"\n";
        return file.string();
    }();
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimRefusals,
    ::testing::Values(Refused{{"--levels", "0"}, "not a whole number from 1 to 1000"},
                      Refused{{"--levels", "three"}, "not a whole number from 1 to 1000"},
                      Refused{{"--seeds", "-2"}, "not a whole number from 1 to 10000"},
                      Refused{{"--jobs", "0"}, "not a whole number from 1 to 1024"},
                      Refused{{"--max-level-seconds", "0"}, "--max-level-seconds"},
                      Refused{{"--out", ""}, "--out needs a folder"},
                      Refused{{"--speed", "9"}, "--speed"},
                      Refused{{"--config", "/no/such/tuning.toml"}, "/no/such/tuning.toml"},
                      Refused{{"--compare", BrokenTuning().c_str()}, "startIncomeRate"}));

TEST(SimCommandLine, ReadsEveryOptionAndDefaultsToTenLevelsOfEightSeeds) {
    SimCommandLine r = Parse({});
    ASSERT_FALSE(r.exitCode.has_value()) << r.output;
    EXPECT_EQ(r.options.levels, 10);
    EXPECT_EQ(r.options.seeds, 8);
    EXPECT_EQ(r.options.jobs, 0);  // one per core
    r = Parse({"--levels", "3", "--seeds", "2", "--jobs", "4", "--out", "here", "--first-seed", "7",
               "--quiet"});
    ASSERT_FALSE(r.exitCode.has_value()) << r.output;
    EXPECT_EQ(r.options.levels, 3);
    EXPECT_EQ(r.options.seeds, 2);
    EXPECT_EQ(r.options.jobs, 4);
    EXPECT_EQ(r.options.out, "here");
    EXPECT_EQ(r.options.firstSeed, 7u);
    EXPECT_FALSE(r.options.progress);
}

}  // namespace
