#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "content/ConfigReader.h"
#include "content/TuningText.h"
#include "sim/TuningTool.h"
#include "support/ScratchFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(TuningTool, WritesATrialFileTheGameReads) {
    ScratchFolder folder("tuning-tool");
    const std::string in = ConfigReader::DefaultPath();
    const std::string out = (folder.Path() / "trial.toml").string();
    const TuningToolOutcome r =
        RunTuningTool({in, out, "economy.rotationSpeedChangeRate=0.4", "heads.B.maxHp = 130"});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    const ConfigResult read = ConfigReader::ReadFile(out);
    ASSERT_TRUE(read.config.has_value()) << ::testing::PrintToString(read.errors);
    EXPECT_EQ(read.config->economy.rotationSpeedChangeRate, 0.4f);
    EXPECT_EQ(read.config->heads.kinds[1].maxHp, 130);
    // Nothing but the two values moved.
    std::string expected =
        Edited(GameTuningText(), "rotationSpeedChangeRate = 0.25", "rotationSpeedChangeRate = 0.4");
    const size_t b =
        expected.find("[heads.B]\nmaxHp = ") + std::string("[heads.B]\nmaxHp = ").size();
    expected.replace(b, expected.find('\n', b) - b, "130");
    EXPECT_EQ(ReadAll(out), expected);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TuningTool, EditsAFileInPlaceKeepingItsPermissions) {
    ScratchFolder folder("tuning-tool");
    const std::filesystem::path file = folder.Path() / "mine.toml";
    WriteAll(file, GameTuningText());
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const TuningToolOutcome r =
        RunTuningTool({file.string(), file.string(), "sound.slapVolume=0.5"});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(ReadAll(file), Edited(GameTuningText(), "slapVolume = ", "slapVolume = 0.5"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TuningTool, PrintsToStandardOutputForADash) {
    const TuningToolOutcome r =
        RunTuningTool({ConfigReader::DefaultPath(), "-", "economy.maxSlapperCount=9"});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(r.out, Edited(GameTuningText(), "maxSlapperCount = 8", "maxSlapperCount = 9"));
}

TEST(TuningTool, RefusesAndWritesNothing) {
    struct Case {
        std::vector<std::string> edits;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{}, "needs IN, OUT and at least one KEY=VALUE"},
        {{"economy.maxSlapperCount"}, "'economy.maxSlapperCount' is not KEY=VALUE"},
        {{"economy.noSuchKey=1"}, "economy.noSuchKey: no such key in the file"},
        // The writer takes it, the game would not.
        {{"economy.maxSlapperCount=99"}, "economy.maxSlapperCount: must be from 1 to 12 (is 99)"},
        {{"scene.sky=3"}, "the game would refuse the edited file; nothing written"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder("tuning-tool");
        const std::filesystem::path out = folder.Path() / "trial.toml";
        std::vector<std::string> args = {ConfigReader::DefaultPath(), out.string()};
        args.insert(args.end(), c.edits.begin(), c.edits.end());
        const TuningToolOutcome r = RunTuningTool(args);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.says;
    }
    const TuningToolOutcome missing = RunTuningTool({"/nonexistent/in.toml", "-", "a=1"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.error.find("/nonexistent/in.toml: cannot be read"), std::string::npos);
}

}  // namespace
