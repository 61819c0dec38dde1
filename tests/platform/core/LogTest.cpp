#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogTest, FileLinesEscapeControlBytesAndKeepTheWholeMessage) {
    const ScratchFolder scratch("ws-log");
    const fs::path file = scratch / "whirlslap.log";
    {
        Log log;
        log.SetEchoLevel(LogLevel::Error);
        ASSERT_TRUE(log.AttachFile(file.string()));
        using namespace std::string_literals;
        log.Warning("bad value 'a\rb\0c\x1b[2J\nd' in line 3"s);
        // Tests and callers still see the text as it was.
        EXPECT_EQ(log.Entries().back().text, "bad value 'a\rb\0c\x1b[2J\nd' in line 3"s);
    }
    EXPECT_EQ(ReadAll(file), "[warning] bad value 'a\\rb\\0c\\x1b[2J\\nd' in line 3\n");
}

// A long session logs without end: memory keeps only the newest entries, and debug lines reach
// the file only when asked for.
TEST(LogTest, KeepsABoundedTailAndWritesDebugLinesOnlyWhenAsked) {
    const fs::path file =
        fs::temp_directory_path() /
        ("ws-log-tail-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".log");
    for (const bool verbose : {false, true}) {
        Log log;
        log.SetEchoLevel(LogLevel::Error);
        log.SetFileLevel(verbose ? LogLevel::Debug : LogLevel::Info);
        ASSERT_TRUE(log.AttachFile(file.string()));
        const size_t total = Log::kKeptEntries * 3;
        for (size_t i = 0; i < total; ++i) {
            log.Debug("pulse " + std::to_string(i));
        }
        log.Info("the end");
        EXPECT_EQ(log.Entries().size(), Log::kKeptEntries);
        EXPECT_EQ(log.Entries().back().text, "the end");
        EXPECT_EQ(log.Entries().front().text, "pulse " + std::to_string(total + 1 - Log::kKeptEntries));
        const std::string written = ReadAll(file);
        EXPECT_EQ(written.find("[debug] pulse 0\n") != std::string::npos, verbose);
        EXPECT_NE(written.find("[info] the end\n"), std::string::npos);
    }
    fs::remove(file);
}

}  // namespace
