#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "support/ScratchFolder.h"

namespace {

TEST(JsonLinesAnalytics, AppendsOneEscapedObjectPerCall) {
    const ScratchFolder scratch("ws-analytics");
    const auto file = scratch / "analytics.jsonl";
    Log log;
    JsonLinesAnalytics analytics(file, log);
    analytics.LevelStarted("1");
    analytics.LevelFinished(true, 0, "level \"2\"\n");
    std::ifstream in(file);
    std::string first;
    std::string second;
    std::string third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_EQ(first.rfind(R"({"event":"level_started","level":"1","time_ms":)", 0), 0u) << first;
    EXPECT_EQ(
        second.rfind(
            R"({"event":"level_finished","completed":true,"score":0,"level":"level \"2\"\n",)", 0),
        0u)
        << second;
    std::filesystem::remove(file);
}

TEST(JsonLinesAnalytics, UnwritableFileIsReportedOnce) {
    Log log;
    log.SetEchoLevel(LogLevel::Error);
    // The folder does not exist, so both calls below fail to write, yet only one warning is
    // expected.
    JsonLinesAnalytics analytics("/nonexistent-folder/analytics.jsonl", log);
    analytics.LevelStarted("1");
    analytics.LevelStarted("2");
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
