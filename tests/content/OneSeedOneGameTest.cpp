// One seed, one game: what only changes looks or sound (the sound switch, how many colours a
// head kind has, how much confetti a completed level throws) leaves the game of a seed as it
// was. The real executable plays each variant with the bot; the event traces must be the same,
// byte for byte.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "content/TuningText.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Variant {
    const char* name;
    bool soundOn;
    /// Edits the game's own tuning text.
    std::string (*tune)(const std::string&);
};

std::string Unchanged(const std::string& text) { return text; }

/// Every head kind gets a third colour.
std::string MoreColours(const std::string& text) {
    std::string out = text;
    const std::string key = "\ncolors = [";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        const size_t end = out.find(']', at);
        out.insert(end, ", \"#123456\"");
    }
    return out;
}

std::string LessConfetti(const std::string& text) {
    return Edited(text, "confettiCount = ", "confettiCount = 7");
}

/// Plays `variant` with the bot for long enough to boost, burst heads and finish level 1;
/// returns the trace.
std::string Play(const Variant& variant) {
    const fs::path root = fs::path(WHIRLSLAP_TEST_OUTPUT_DIR) / "one-seed" / variant.name;
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const std::string tuned = variant.tune(GameTuningText());
    WriteAll(root / "game.toml", tuned);
    WriteAll(root / "data" / "preferences.txt",
             std::string("# whirlslap preferences 1\nint soundOn ") +
                 (variant.soundOn ? "1" : "0") + "\n");
    const std::string command = std::string("'") + WHIRLSLAP_GAME +
                                "' --headless --autoplay --frames 4200 --seed 7 --config '" +
                                (root / "game.toml").string() + "' --data-dir '" +
                                (root / "data").string() + "' --trace '" +
                                (root / "trace.jsonl").string() + "' 2> '" +
                                (root / "stderr").string() + "' > /dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << variant.name << ": " << ReadAll(root / "stderr");
    return ReadAll(root / "trace.jsonl");
}

TEST(OneSeedOneGame, LooksAndSoundLeaveTheGameOfASeedAsItWas) {
    const Variant base{"base", false, Unchanged};
    const std::string expected = Play(base);
    // The run must reach what the variants change: boosted slaps (sounds), burst heads (their
    // payout texts), a finished level (confetti) and the next level's new heads (colours).
    ASSERT_NE(expected.find("\"event\":\"boost\""), std::string::npos);
    ASSERT_NE(expected.find("\"event\":\"explosion\""), std::string::npos);
    ASSERT_NE(expected.find("\"event\":\"level_finished\""), std::string::npos);
    ASSERT_NE(expected.find("\"level\":2"), std::string::npos);
    for (const Variant& variant : {Variant{"sound_on", true, Unchanged},
                                   Variant{"more_colours", false, MoreColours},
                                   Variant{"less_confetti", false, LessConfetti},
                                   Variant{"all_at_once", true, [](const std::string& text) {
                                               return LessConfetti(MoreColours(text));
                                           }}}) {
        const std::string trace = Play(variant);
        if (trace == expected) {
            continue;
        }
        size_t line = 1;
        size_t at = 0;
        while (at < trace.size() && at < expected.size() && trace[at] == expected[at]) {
            line += trace[at] == '\n' ? 1 : 0;
            ++at;
        }
        ADD_FAILURE() << variant.name << ": the trace parts from the base run at line " << line;
    }
}

}  // namespace
