#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PreferenceStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
  protected:
    ScratchFolder scratch{"ws-data"};
    fs::path root = scratch.Path();
};

TEST_F(DataFolderTest, OneHolderAtATimeAndTheFolderIsMadeIfNeeded) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "file locks are not kept by the web runtime";
#endif
    const fs::path folder = root / "a" / "b";
    std::string error;
    auto first = DataFolderLock::Take(folder, &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(DataFolderLock::Take(folder, &error), nullptr);
    EXPECT_EQ(error, "another copy of the game is using it");
    // The lock lasts as long as its object; letting go of it is what allows the next Take to
    // succeed.
    first.reset();
    EXPECT_NE(DataFolderLock::Take(folder, &error), nullptr) << error;
}

TEST_F(DataFolderTest, AFolderThatCannotBeUsedIsRefusedWithTheReason) {
    // The temporary stream closes at the end of the statement, so the file exists before any case
    // runs.
    std::ofstream(root / "file") << "x";
    struct Case {
        fs::path folder;
        const char* says;
    };
    const Case cases[] = {
        {root / "file", "it is not a folder"},
        {root / "file" / "below", "cannot create it: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::string error;
        EXPECT_EQ(DataFolderLock::Take(c.folder, &error), nullptr);
        EXPECT_EQ(error, c.says);
    }
}

TEST_F(DataFolderTest, WhatTheStoreSaysAtStartReachesTheLogFile) {
    // Written before the Engine is made, since the store reads its file during construction.
    std::ofstream(root / "preferences.txt") << "not preferences\r\n";
    {
        EngineSettings settings;
        settings.dataDir = root;
        settings.echoLevel = LogLevel::Error;
        Engine engine(settings);
        ASSERT_FALSE(engine.Store().SetAside().empty());
    }
    // Read after the engine's block has closed, when its log is complete. Binary mode keeps the
    // bytes as written.
    std::ifstream in(root / "whirlslap.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("[warning] preferences file " + (root / "preferences.txt").string() +
                       " is unusable (line 1: not a whirlslap preferences file); kept as"),
              std::string::npos)
        << log;
}

}  // namespace
