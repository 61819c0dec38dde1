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

}  // namespace
