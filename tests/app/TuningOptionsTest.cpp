#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/TuningOptions.h"

namespace {

CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "whirlslap");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(TuningOptions, RefuseWatchingARecordedOrReplayedRun) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--watch", "--record", "r.jsonl"}, "--watch changes the tuning while the game runs"},
        {{"--record", "r.jsonl", "--watch"}, "cannot be used with --record"},
        {{"--watch", "--replay", "r.jsonl"}, "cannot be used with --replay"},
    };
    for (const auto& c : cases) {
        const CommandLineResult r = Parse(c.args);
        ASSERT_TRUE(r.exitCode.has_value()) << c.says;
        EXPECT_EQ(*r.exitCode, 2);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(TuningOptions, WatchWithTheFlagAndInADebugBuildUnlessRecorded) {
    const CommandLineResult watched = Parse({"--watch", "--overlay"});
    ASSERT_FALSE(watched.exitCode.has_value()) << watched.output;
    EXPECT_TRUE(watched.options.overlay);
    EXPECT_TRUE(WatchesTuning(watched.options));

    const CommandLineResult recorded = Parse({"--record", "r.jsonl"});
    ASSERT_FALSE(recorded.exitCode.has_value()) << recorded.output;
    EXPECT_FALSE(WatchesTuning(recorded.options));

    const CommandLineResult plain = Parse({});
#ifdef NDEBUG
    EXPECT_FALSE(WatchesTuning(plain.options));
#else
    EXPECT_TRUE(WatchesTuning(plain.options));
#endif
    EXPECT_FALSE(plain.options.overlay);
}

}  // namespace
