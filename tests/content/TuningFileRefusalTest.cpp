// The game run with faulty tuning files: each is refused before anything is written, with the
// file, the line, the key and the reason on stderr and exit status 2.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "content/TuningText.h"

namespace {

namespace fs = std::filesystem;

// One change to the tuning text, applied by Edited(). The match is on the start of a line but the
// whole line is replaced, so a short prefix is enough. Removing a line leaves its newline behind,
// so the lines after it keep their numbers.
struct Edit {
    std::string line;         ///< the start of the line to replace
    std::string replacement;  ///< empty removes it
};

// One refused file: the edits are applied in order, and the message must then name `key`, `reason`
// and the line found through `lineStart`. `name` becomes the config file, the data directory and
// the test's suffix, so it must be unique and made of letters, digits and underscores.
struct Faulty {
    const char* name;
    std::vector<Edit> edits;
    std::string key;
    std::string reason;
    std::string lineStart;  ///< the line the message must name, in the edited file
};

// Reads in binary so that comparisons are byte for byte; a file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the game is started on it.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// Runs the game headless on `config` with `dataDir`; returns its exit status and stderr.
int RunGame(const fs::path& config, const fs::path& dataDir, std::string* errors) {
    // Stderr goes beside the data directory, not into it, because the caller checks that nothing
    // was added to or created at that path.
    const fs::path err = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
    // The single quotes keep a path with spaces in one argument, and the frame limit lets a run
    // that wrongly accepts its file end by itself.
    const std::string command = std::string("'") + WHIRLSLAP_GAME +
                                "' --headless --frames 30 --config '" + config.string() +
                                "' --data-dir '" + dataDir.string() + "' 2> '" + err.string() +
                                "' > /dev/null";
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
    // which the macros below turn back into 2. Anything but a normal exit becomes -1, which
    // matches no expected status.
    const int status = std::system(command.c_str());
    *errors = ReadAll(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TuningFileRefusal : public ::testing::TestWithParam<Faulty> {};

// Writes the edited text as a config file, runs the game on a data directory that holds only a
// save, then checks the exit status, the message and that the directory is unchanged.
TEST_P(TuningFileRefusal, StopsTheGameBeforeAnythingIsWritten) {
    const Faulty& c = GetParam();
    std::string text = GameTuningText();
    for (const Edit& edit : c.edits) {
        text = Edited(text, edit.line, edit.replacement);
    }
    const fs::path root = fs::path(WHIRLSLAP_TEST_OUTPUT_DIR) / "refusals";
    fs::create_directories(root);
    const fs::path config = root / (std::string(c.name) + ".toml");
    WriteAll(config, text);
    const fs::path data = root / c.name;
    // Files left by an earlier run would fail the directory listing at the end, so the directory
    // is emptied first.
    fs::remove_all(data);
    fs::create_directories(data);
    // The values are not zero, so a store rewritten from a fresh record would differ from this
    // text.
    const std::string saved =
        "# whirlslap preferences 1\nint incomeRateLevel 2\nint levelNumber 3\nfloat money "
        "1234.5\nint soundOn 1\n";
    WriteAll(data / "preferences.txt", saved);

    std::string errors;
    EXPECT_EQ(RunGame(config, data, &errors), 2) << errors;
    // The line is looked up in the edited text, since an edit can add lines: in unknown_key the
    // added `startHp = 600` stands one line below `startHP = 750`, and that is the number the
    // message must give.
    const std::string expected = config.string() + ":" +
                                 std::to_string(LineNumberOf(text, c.lineStart)) + ": " + c.key +
                                 ": " + c.reason;
    EXPECT_NE(errors.find(expected), std::string::npos) << "expected: " << expected << "\nstderr:\n"
                                                        << errors;
    // The save is as it was, and nothing else (no log, no analytics) was written beside it.
    EXPECT_EQ(ReadAll(data / "preferences.txt"), saved);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(data)) {
        files.push_back(entry.path().filename().string());
    }
    // Comparing the whole list, not just looking for the save, makes one extra file of whatever
    // name fail the test.
    EXPECT_EQ(files, std::vector<std::string>{"preferences.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuningFileRefusal,
    ::testing::Values(
        Faulty{"missing_key",
               {{"startHP = 750", ""}},
               "levels.startHP",
               "missing from [levels]",
               "[levels]"},
        Faulty{"unknown_key",
               {{"startHP = 750", "startHP = 750\nstartHp = 600"}},
               "levels.startHp",
               "unknown key",
               "startHp = 600"},
        Faulty{"unknown_table",
               {{"[sound]", "[music]\nvolume = 1\n\n[sound]"}},
               "music",
               "unknown key",
               "[music]"},
        Faulty{"missing_table",
               {{"[effects]", "[effect]"}},
               "effects",
               "missing",
               "# Whirlslap tuning file"},
        // A layout that cannot stand on the narrowest portrait window, nor beside the ring.
        Faulty{"hud_row_too_wide",
               {{"button = [240, 280]", "button = [300, 280]"}},
               "hud.layout.button",
               "more than the 1080 of a portrait layout: four buttons",
               "button = [300, 280]"},
        Faulty{"hud_beside_the_ring",
               {{"ringWidth = 0.56", "ringWidth = 0.9"}},
               "hud.layout.ringWidth",
               "leaves the HUD no room beside the ring",
               "ringWidth = 0.9"},
        Faulty{"string_for_number",
               {{"startIncomeRate = 1.0", "startIncomeRate = \"one\""}},
               "economy.startIncomeRate",
               "must be a number, not a string",
               "startIncomeRate ="},
        Faulty{"decimal_for_whole",
               {{"maxSlapperCount = 8", "maxSlapperCount = 8.5"}},
               "economy.maxSlapperCount",
               "must be a whole number, not a decimal number",
               "maxSlapperCount ="},
        Faulty{"out_of_range",
               {{"maxSlapperCount = 8", "maxSlapperCount = 0"}},
               "economy.maxSlapperCount",
               "must be from 1 to 12 (is 0)",
               "maxSlapperCount ="},
        Faulty{"negative_price",
               {{"speedLevels = [", "speedLevels = [10, -30]"}},
               "economy.speedLevels",
               "each entry must be a whole number from 1 to 2147483647",
               "speedLevels ="},
        Faulty{"shrinking_prices",
               {{"mergeSlapperCostChangeRate = 1.25", "mergeSlapperCostChangeRate = 0.9"}},
               "economy.mergeSlapperCostChangeRate",
               "must be from 1 to 10 (is 0.9)",
               "mergeSlapperCostChangeRate ="},
        Faulty{"maxima_not_rising",
               {{"maxHp = 250", "maxHp = 140"}},
               "heads.C.maxHp",
               "must be above kind B's maxHp (150)",
               "maxHp = 140"},
        Faulty{"kind_a_not_above_25",
               {{"maxHp = 70", "maxHp = 25"}},
               "heads.A.maxHp",
               "must be from 26 to 100000000 (is 25)",
               "maxHp = 25"},
        Faulty{"start_total_fits_no_kind",
               {{"startHP = 750", "startHP = 140"}},
               "levels.startHP",
               "no head kind fits: a level needs more than twice kind A's maxHp (140)",
               "startHP ="},
        Faulty{"level_total_fits_no_kind",
               {{"totalHP = 700", "totalHP = 120"},
                {"headTypes = [\"A\", \"A\", \"B\"]", "headTypes = []"}},
               "levels.level[0].totalHP",
               "no head kind fits: a level needs more than twice kind A's maxHp (140), or list "
               "its headTypes",
               "totalHP = 120"},
        Faulty{"falling_generated_totals",
               {{"hpChangeRate = 1.25", "hpChangeRate = 0.8"}},
               "levels.hpChangeRate",
               "must be from 1 to 10 (is 0.8)",
               "hpChangeRate ="},
        Faulty{"unknown_head_kind",
               {{"headTypes = [\"A\", \"A\", \"B\"]", "headTypes = [\"A\", \"Z\"]"}},
               "levels.level[0].headTypes",
               "each entry must be one of \"A\", \"B\"",
               "headTypes = [\"A\", \"Z\"]"},
        Faulty{"one_colour_variant",
               {{"colors = [\"#ffe3b8\", \"#f6d29c\"]", "colors = [\"#ffe3b8\"]"}},
               "heads.A.colors",
               "needs at least 2 colours",
               "colors = [\"#ffe3b8\"]"},
        Faulty{"bad_colour",
               {{"sky = ", "sky = \"blue\""}},
               "scene.sky",
               "must be a colour like \"#ffcc00\" or \"#ffcc0080\" (is \"blue\")",
               "sky = "},
        Faulty{"unknown_shape",
               {{"shape = \"egg\"", "shape = \"cube\""}},
               "heads.B.shape",
               "must be one of \"sphere\", \"egg\", \"box\", \"barrel\" (is \"cube\")",
               "shape = \"cube\""},
        Faulty{"merge_to_weaker",
               {{"power = 3", "power = 9"}},
               "slappers.kick.power",
               "must be above hand's power (9)",
               "power = 8"},
        Faulty{"missing_slapper_hinge",
               {{"hingeDistance = 0.35", ""}},
               "slappers.hand.hingeDistance",
               "missing from [slappers.hand]",
               "[slappers.hand]"},
        Faulty{"implement_raised_backwards",
               {{"pivotRestAngles = [0.0, 0.0, 100.0]", "pivotRestAngles = [0.0, 0.0, 200.0]"}},
               "slappers.pan.pivotRestAngles",
               "its z (the raised lean) must be between 0 and 180",
               "pivotRestAngles = [0.0, 0.0, 200.0]"},
        Faulty{"vector_of_two",
               {{"cameraPosition = ", "cameraPosition = [0.0, 9.5]"}},
               "scene.cameraPosition",
               "must be a list of three numbers [x, y, z]",
               "cameraPosition ="}),
    [](const ::testing::TestParamInfo<Faulty>& p) { return std::string(p.param.name); });

// Dropping the closing bracket breaks the syntax at that line. Just the path and line number are
// compared, which leaves the parser free in its wording.
TEST(TuningFileRefusal, ABrokenFileIsRefusedWithTheParsersLine) {
    const fs::path root = fs::path(WHIRLSLAP_TEST_OUTPUT_DIR) / "refusals";
    fs::create_directories(root);
    const std::string text = Edited(GameTuningText(), "[levels]", "[levels");
    WriteAll(root / "syntax.toml", text);
    const fs::path data = root / "syntax";
    // Unlike the cases above, the data directory is not created again here, so its absence at the
    // end shows that the game did not make it either.
    fs::remove_all(data);
    std::string errors;
    EXPECT_EQ(RunGame(root / "syntax.toml", data, &errors), 2);
    const std::string where = (root / "syntax.toml").string() + ":" +
                              std::to_string(LineNumberOf(text, "[levels")) + ": ";
    EXPECT_NE(errors.find(where), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(data));
}

// With no file to point into, the message goes from the path straight to the reason, without a
// line number. The data directory must again stay absent.
TEST(TuningFileRefusal, AMissingFileIsRefused) {
    const fs::path data = fs::path(WHIRLSLAP_TEST_OUTPUT_DIR) / "refusals" / "nofile";
    fs::remove_all(data);
    std::string errors;
    EXPECT_EQ(RunGame("/nonexistent/game.toml", data, &errors), 2);
    EXPECT_NE(errors.find("/nonexistent/game.toml: cannot be read: No such file or directory"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(data));
}

}  // namespace
