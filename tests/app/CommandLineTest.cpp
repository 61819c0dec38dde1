#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "whirlslap");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

struct Refused {
    std::vector<const char*> args;
    const char* says;  // part of the message
};

class BadCommandLines : public ::testing::TestWithParam<Refused> {};

TEST_P(BadCommandLines, ExitWithStatusTwoSayingWhatIsWrongAndTheUsage) {
    const CommandLineResult r = Parse(GetParam().args);
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(Refused{{"--frames", "0"}, "not a positive whole number"},
                      Refused{{"--frames", "ten"}, "not a positive whole number"},
                      Refused{{"--size", "540"}, "not a size like 540x960"},
                      Refused{{"--size", "540x0"}, "not a size like 540x960"},
                      Refused{{"--size", "540x960x2"}, "not a size like 540x960"},
                      Refused{{"--headless", "--screenshot", "a.png"},
                              "--screenshot needs the window"},
                      Refused{{"--config"}, "--config"}, Refused{{"--colour"}, "--colour"}));

TEST(CommandLine, ReadsTheWindowOptions) {
    const CommandLineResult r =
        Parse({"--size", "1080x1920", "--screenshot", "shot.png", "--font", "f.ttf"});
    ASSERT_FALSE(r.exitCode.has_value()) << r.output;
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 1920);
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_EQ(r.options.frames, 1);  // a picture of the first frame unless told otherwise
    EXPECT_EQ(r.options.font, "f.ttf");
    EXPECT_FALSE(r.options.headless);
}

TEST(CommandLine, ReadsTheTuningFileOption) {
    EXPECT_EQ(Parse({"--config", "easy.toml"}).options.config, "easy.toml");
    EXPECT_EQ(Parse({}).options.config, "");  // the game's own file
}

TEST(CommandLine, DefaultsToAPortraitWindowAndNoFrameLimit) {
    const CommandLineResult r = Parse({"--seed", "7"});
    ASSERT_FALSE(r.exitCode.has_value()) << r.output;
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_EQ(r.options.seed, 7u);
}

TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero) {
    const CommandLineResult r = Parse({"--help"});
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 0);
    EXPECT_NE(r.output.find("--screenshot"), std::string::npos);
}

}  // namespace
