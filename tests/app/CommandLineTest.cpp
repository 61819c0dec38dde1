#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// The list is taken by value so that the program name can go in front, where argv[0] belongs. An
// empty list therefore still gives an argc of 1. The array has no null pointer after its last
// word, so parsing has to stop at argc.
CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "whirlslap");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

struct Refused {
    std::vector<const char*> args;
    const char* says;  // part of the message
};

class BadCommandLines : public ::testing::TestWithParam<Refused> {};

// The exit code is asserted before it is dereferenced, because reading an empty optional is
// undefined. The output is added to each failure, since the text itself is what differs from case
// to case.
TEST_P(BadCommandLines, ExitWithStatusTwoSayingWhatIsWrongAndTheUsage) {
    const CommandLineResult r = Parse(GetParam().args);
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        Refused{{"--frames", "0"}, "not a whole number from 1 to 2147483647"},
        Refused{{"--frames", "ten"}, "not a whole number from 1 to 2147483647"},
        Refused{{"--frames", "0x10"}, "'0x10' is not a whole number from 1 to"},
        Refused{{"--frames", "2147483648"}, "from 1 to 2147483647"},
        Refused{{"--frames", "99999999999999999999"}, "from 1 to 2147483647"},
        Refused{{"--frames", "+5"}, "'+5' is not a whole number"},
        Refused{{"--frames", "5 "}, "'5 ' is not a whole number"},
        Refused{{"--seed", "4294967296"}, "from 0 to 4294967295"},
        Refused{{"--seed", "0x1"}, "from 0 to 4294967295"},
        Refused{{"--frames", "--headless"}, "'--headless' is an option"},
        Refused{{"--data-dir", "--headless"}, "'--headless' is an option"},
        Refused{{"--seed", "-1"}, "'-1' is an option"},
        Refused{{"--screenshot", "--frames", "3"}, "'--frames' is an option"},
        Refused{{"--size", "540"}, "not a size like 540x960"},
        Refused{{"--size", "540x0"}, "not a size like 540x960"},
        Refused{{"--size", "540x960x2"}, "not a size like 540x960"},
        Refused{{"--size", "16384x16384"}, "(each side 1 to 4096)"},
        Refused{{"--size", "4097x100"}, "(each side 1 to 4096)"},
        Refused{{"--size", "0x10x10"}, "not a size like 540x960"},
        Refused{{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        Refused{{"--render-scale", "0.1"}, "neither auto nor a number from 0.25 to 1"},
        Refused{{"--render-scale", "2"}, "'2' is neither auto nor a number"},
        Refused{{"--render-scale", "half"}, "'half' is neither auto nor a number"},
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
    EXPECT_FALSE(r.options.renderScale.has_value());  // the stored setting
}

TEST(CommandLine, ReadsTheSceneScaleOrAuto) {
    const CommandLineResult fixed = Parse({"--render-scale", "0.75"});
    ASSERT_FALSE(fixed.exitCode.has_value()) << fixed.output;
    EXPECT_EQ(fixed.options.renderScale, 0.75f);
    const CommandLineResult automatic = Parse({"--render-scale", "auto"});
    ASSERT_FALSE(automatic.exitCode.has_value()) << automatic.output;
    EXPECT_EQ(automatic.options.renderScale, 0.0f);
}

// Read as octal, 017 would be 15 and 010 would be 8, so the expected 17 and 10 show that a leading
// zero does not change the base. 04096 is also the longest side a size may have.
TEST(CommandLine, NumbersAreDecimalWithLeadingZerosAllowed) {
    const CommandLineResult r =
        Parse({"--frames", "017", "--seed", "010", "--size", "04096x0960", "--headless"});
    ASSERT_FALSE(r.exitCode.has_value()) << r.output;
    EXPECT_EQ(r.options.frames, 17);
    EXPECT_EQ(r.options.seed, 10u);
    EXPECT_EQ(r.options.width, 4096);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_TRUE(r.options.headless);
    // These are the largest values accepted; the refusal table holds the numbers one above them.
    const CommandLineResult highest = Parse({"--frames", "2147483647", "--seed", "4294967295"});
    ASSERT_FALSE(highest.exitCode.has_value()) << highest.output;
    EXPECT_EQ(highest.options.frames, 2147483647);
    EXPECT_EQ(highest.options.seed, 4294967295u);
}

TEST(CommandLine, ReadsTheTuningFileOption) {
    EXPECT_EQ(Parse({"--config", "easy.toml"}).options.config, "easy.toml");
    EXPECT_EQ(Parse({}).options.config, "");  // the game's own file
}

// An empty frames optional stands for no limit, unlike the single frame that --screenshot brings
// with it.
TEST(CommandLine, DefaultsToAPortraitWindowAndNoFrameLimit) {
    const CommandLineResult r = Parse({"--seed", "7"});
    ASSERT_FALSE(r.exitCode.has_value()) << r.output;
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_EQ(r.options.seed, 7u);
}

// Help also sets the exit code, so a caller stops on it just as on a refusal, but with success.
TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero) {
    const CommandLineResult r = Parse({"--help"});
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 0);
    EXPECT_NE(r.output.find("--screenshot"), std::string::npos);
}

}  // namespace
