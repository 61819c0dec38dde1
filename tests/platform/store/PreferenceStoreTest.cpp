#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ws-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.txt";
        log.SetEchoLevel(LogLevel::Error);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::vector<fs::path> Garbled() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".garbled-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir;
    fs::path file;
    Log log;
};

TEST_F(PreferenceStoreTest, RoundTripsEveryTypeExactly) {
    {
        PreferenceStore store(log, file);
        store.SetInt("levelNumber", -2147483647 - 1);
        store.SetFloat("money", 0.1f);
        store.SetFloat("big", 3.4028235e38f);
        store.SetString("name with space", "line\nbreak 100% \"quoted\"");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_FALSE(fs::exists(dir / "preferences.txt.tmp"));
    PreferenceStore reread(log, file);
    EXPECT_EQ(reread.GetInt("levelNumber"), -2147483647 - 1);
    EXPECT_EQ(reread.GetFloat("money"), 0.1f);
    EXPECT_EQ(reread.GetFloat("big"), 3.4028235e38f);
    EXPECT_EQ(reread.GetString("name with space"), "line\nbreak 100% \"quoted\"");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeyOrOtherTypeReadsAsTheCallersDefault) {
    PreferenceStore store(log, file);
    store.SetInt("count", 3);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("count", "x"), "x");
    EXPECT_TRUE(store.HasKey("count"));
    store.DeleteKey("count");
    EXPECT_FALSE(store.HasKey("count"));
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyOnSave) {
    PreferenceStore store(log, file);
    store.SetInt("levelNumber", 4);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store.Save());
    store.SetInt("levelNumber", 5);
    EXPECT_EQ(PreferenceStore(log, file).GetInt("levelNumber"), 4);
}

TEST_F(PreferenceStoreTest, GarbledFileIsMovedAsideReportedOnceAndDefaultsUsed) {
    const char* cases[] = {
        "not a preferences file\n",
        "# whirlslap preferences 1\nint money lots\n",
        "# whirlslap preferences 1\nfloat money\n",
        "# whirlslap preferences 1\nblob key 1\n",
        "",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Clear();
        Write(text);
        PreferenceStore store(log, file);
        EXPECT_EQ(store.GetInt("money", 0), 0);
        const auto garbled = Garbled();
        ASSERT_EQ(garbled.size(), 1u);
        EXPECT_FALSE(fs::exists(file));
        std::ifstream kept(garbled[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, garbled[0].string()));
        // The next save writes a fresh file and leaves the kept one alone.
        store.SetInt("money", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Garbled().size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, FailedSaveLeavesThePreviousFileAndSaysSo) {
    PreferenceStore store(log, file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    fs::create_directory(dir / "preferences.txt.tmp");  // the temporary cannot be written
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(PreferenceStore(log, file).GetInt("a"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write preferences"));
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreNeverTouchesTheDisk) {
    PreferenceStore store(log);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
