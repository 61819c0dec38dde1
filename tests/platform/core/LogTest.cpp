/*
 * Writes one warning full of control bytes to a log file and checks that the file holds it escaped
 * on one line, while the entry in memory stays unchanged.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogTest, FileLinesEscapeControlBytesAndKeepTheWholeMessage) {
    const fs::path file =
        fs::temp_directory_path() /
        ("ws-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
    {
        // The log goes out of scope before the file is read back and removed.
        Log log;
        log.SetEchoLevel(LogLevel::Error);
        ASSERT_TRUE(log.AttachFile(file.string()));
        using namespace std::string_literals;
        // The s suffix keeps the literal's full length; as a plain C string it would end at the
        // \0.
        log.Warning("bad value 'a\rb\0c\x1b[2J\nd' in line 3"s);
        // Tests and callers still see the text as it was.
        EXPECT_EQ(log.Entries().back().text, "bad value 'a\rb\0c\x1b[2J\nd' in line 3"s);
    }
    EXPECT_EQ(ReadAll(file), "[warning] bad value 'a\\rb\\0c\\x1b[2J\\nd' in line 3\n");
    fs::remove(file);
}

}  // namespace
