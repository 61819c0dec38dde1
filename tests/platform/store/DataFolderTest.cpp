#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "platform/scene/Engine.h"
#include "platform/store/DataFolder.h"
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
    first.reset();
    EXPECT_NE(DataFolderLock::Take(folder, &error), nullptr) << error;
}

TEST_F(DataFolderTest, AFolderThatCannotBeUsedIsRefusedWithTheReason) {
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
    std::ofstream(root / "preferences.txt") << "not preferences\r\n";
    {
        EngineSettings settings;
        settings.dataDir = root;
        settings.echoLevel = LogLevel::Error;
        Engine engine(settings);
        ASSERT_FALSE(engine.Store().SetAside().empty());
    }
    std::ifstream in(root / "whirlslap.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("[warning] preferences file " + (root / "preferences.txt").string() +
                       " is unusable (line 1: not a whirlslap preferences file); kept as"),
              std::string::npos)
        << log;
}

// Without a usable HOME the data folder is not put under whatever folder the game was started
// from: the user's home comes from the password database instead.
TEST(DefaultDataFolder, TakesTheRecordedHomeWhenHomeIsUnsetOrRelative) {
    const passwd* user = ::getpwuid(::getuid());
    if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') {
        GTEST_SKIP() << "this user has no home folder in the password database";
    }
    const fs::path expected = fs::path(user->pw_dir) / ".local" / "share" / "whirlslap";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg != nullptr ? xdg : "";
    ::unsetenv("XDG_DATA_HOME");
    struct Case {
        const char* home;  ///< null: unset
        fs::path folder;
    };
    const Case cases[] = {
        {nullptr, expected},
        {"relative/home", expected},
        {"", expected},
        {"/elsewhere", fs::path("/elsewhere/.local/share/whirlslap")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home != nullptr ? c.home : "(unset)");
        if (c.home != nullptr) {
            ::setenv("HOME", c.home, 1);
        } else {
            ::unsetenv("HOME");
        }
        std::string error;
        EXPECT_EQ(DefaultDataFolder(&error), c.folder) << error;
    }
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/h", 1);
    std::string error;
    EXPECT_EQ(DefaultDataFolder(&error), fs::path("/h/.local/share/whirlslap"));
    if (home != nullptr) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    if (xdg != nullptr) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
