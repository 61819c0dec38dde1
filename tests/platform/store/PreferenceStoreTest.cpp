#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file = dir / "preferences.txt";
        log.SetEchoLevel(LogLevel::Error);
    }

    // Binary mode keeps the bytes exactly as given. The stream is a temporary, closed at the end
    // of the statement, so the text is complete on disk before a store opens the file.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Finds set-aside files by the ".garbled-" in their names. The order of a directory listing is
    // unspecified, so callers check the count before they use the first entry.
    std::vector<fs::path> Garbled() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".garbled-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    ScratchFolder scratch{"ws-store"};
    fs::path dir = scratch.Path();
    fs::path file;
    Log log;
};

TEST_F(PreferenceStoreTest, RoundTripsEveryTypeExactly) {
    {
        PreferenceStore store(log, file);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // its negation would have a wider type.
        store.SetInt("levelNumber", -2147483647 - 1);
        // 0.1f has no exact binary form and the next value is the largest finite float. Both are
        // compared with EXPECT_EQ below, so the saved text must carry enough digits to give back
        // the same float.
        store.SetFloat("money", 0.1f);
        store.SetFloat("big", 3.4028235e38f);
        // The format holds one entry per line, so a line break and quotes in the value, or spaces
        // in the key, would split the entry unless they are encoded on saving and decoded on
        // loading.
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

TEST_F(PreferenceStoreTest, AbsentKeyOrAStringReadsAsTheCallersDefault) {
    PreferenceStore store(log, file);
    store.SetInt("count", 3);
    // Text that looks like a number stays a string: "7" read as an int with a default of 9 gives
    // 9. Only the two number types convert into each other.
    store.SetString("name", "7");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetInt("name", 9), 9);
    EXPECT_EQ(store.GetFloat("name", 1.5f), 1.5f);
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
    // The temporary store loads from disk and sees the saved 4, while `store` already holds 5 in
    // memory.
    EXPECT_EQ(PreferenceStore(log, file).GetInt("levelNumber"), 4);
}

TEST_F(PreferenceStoreTest, GarbledFileIsMovedAsideReportedOnceAndDefaultsUsed) {
    // Each text breaks at a different point: the header line, an int that is not a number, a float
    // with no value, an unknown type word, and an empty file, which lacks even the header.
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
        // The default must come back even though some of the texts name the key "money": nothing
        // of a garbled file is kept.
        EXPECT_EQ(store.GetInt("money", 0), 0);
        const auto garbled = Garbled();
        ASSERT_EQ(garbled.size(), 1u);
        EXPECT_FALSE(fs::exists(file));
        std::ifstream kept(garbled[0], std::ios::binary);
        // The set-aside file must hold the original bytes unchanged; the empty braces stand for
        // the end-of-stream iterator.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, garbled[0].string()));
        // The next save writes a fresh file and leaves the kept one alone.
        store.SetInt("money", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Garbled().size(), 1u);
    }
}

/// Files of this process may grow to `bytes` only, and a write past it fails (EFBIG) instead of
/// raising SIGXFSZ. Works for root too, unlike a read-only folder.
class FileSizeLimit {
  public:
    // The signal is ignored before the limit drops, so no write can meet the limit while SIGXFSZ
    // would still end the process. Only the soft limit changes: an unprivileged process could not
    // raise a lowered hard limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit is lifted first, then the former signal
    // handling returns.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(PreferenceStoreTest, FailedWriteLeavesThePreviousFileAndNamesTheCause) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web runtime has no file size limit to make a write fail";
#endif
    PreferenceStore store(log, file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // The 200 characters alone exceed the 64 bytes allowed below, so the save must run into the
    // limit, whatever the header adds.
    store.SetString("long", std::string(200, 'x'));
    {
        // The inner block ends the limit before the later save, which has to succeed.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(log, file).GetInt("a"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write preferences"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "File too large")) << log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(fs::directory_iterator(dir)->path(), file);  // the temporary is gone
    ASSERT_TRUE(store.Save());                             // and the next save goes through
    EXPECT_EQ(PreferenceStore(log, file).GetString("long").size(), 200u);
}

TEST_F(PreferenceStoreTest, FailedReplaceNamesTheRealCause) {
    PreferenceStore store(log, file);
    // Creating a folder below `file` turns `file` itself into a folder that is not empty. The
    // store has to exist already, since a folder found while loading would be moved aside.
    fs::create_directories(file / "in the way");  // the rename cannot go over a full folder
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot replace " + file.string() + ": "), std::string::npos);
    // "Success" is the system's text for error number zero, which would appear if the number were
    // lost before the message was built.
    EXPECT_EQ(errors[0].find("Success"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Is a directory"), std::string::npos) << errors[0];
}

TEST_F(PreferenceStoreTest, StaleTemporariesAreRemovedAtStartAndSavesLeaveNone) {
    // Two leftovers, one with the plain temporary name and one with a suffix, must both go, while
    // the unrelated other.txt must stay.
    std::ofstream(dir / "preferences.txt.tmp") << "half";
    std::ofstream(dir / "preferences.txt.tmp-Ab12Cd") << "half";
    std::ofstream(dir / "other.txt") << "kept";
    PreferenceStore store(log, file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other.txt", "preferences.txt"}));
}

TEST_F(PreferenceStoreTest, TwoStoresSavingTheSameFileNeverLeaveATornOne) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build has no threads";
#endif
    // Without the folder's lock (two stores in one process) each save still replaces the file
    // whole: the temporaries must not be shared.
    std::atomic<bool> done{false};
    // Each writer's store has its own log and the reader uses the fixture's, so no Log is used by
    // two threads at once.
    Log quiet[2];
    PreferenceStore stores[2] = {PreferenceStore(quiet[0], file), PreferenceStore(quiet[1], file)};
    const auto writer = [&](int id) {
        PreferenceStore& store = stores[id];
        for (int i = 0; i < 60; ++i) {
            // Writer 0 stores 2000 to 2059 times 'a' and writer 1 stores 2500 to 2559 times 'b',
            // so the files they put in place differ in length.
            store.SetString("writer",
                            std::string(2000 + id * 500 + i, static_cast<char>('a' + id)));
            EXPECT_TRUE(store.Save());
        }
    };
    int torn = 0;
    std::thread reader([&] {
        while (!done) {
            std::ifstream in(file, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            // The text is parsed by a store without a path: one built on `file` would move a torn
            // file aside instead of letting it be counted. Empty text is skipped because the file
            // does not exist until the first save.
            PreferenceStore parsed(log);
            std::string error;
            if (!text.empty() && !parsed.Parse(text, error)) {
                ++torn;
            }
        }
    });
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();
    // Set only after both writers have ended, so the reader keeps looking during all their saves.
    // `torn` needs no atomic, as it is read after the reader has been joined.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(Garbled().empty());
}

TEST_F(PreferenceStoreTest, OnlyARegularFileOfASaneSizeIsReadTheRestIsMovedAside) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Reading either device would never reach an end, and opening a FIFO to read normally waits
    // for a writer, so the store has to judge what the path is before it reads. In the last case
    // the padding alone is as long as the limit, and the header takes the file past it.
    const Case cases[] = {
        {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"link to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); },
         "not a regular file"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"over 1 MiB",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary)
                 << "# whirlslap preferences 1\nstring pad "
                 << std::string(PreferenceStore::kMaxFileSize, 'x') << "\n";
         },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef __EMSCRIPTEN__
        if (std::string_view(c.name) == "fifo") {
            continue;  // the web runtime's file system has no FIFOs
        }
#endif
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Clear();
        c.make(file);
        PreferenceStore store(log, file);
        EXPECT_FALSE(store.HasKey("pad"));
        EXPECT_EQ(Garbled().size(), 1u);
        // symlink_status looks at the link itself. A plain exists() would follow it and answer for
        // the target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(c.reason), std::string::npos)
            << log.Texts(LogLevel::Warning)[0];
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
        // The save must put a real file at the path, not write through a link to its target.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    }
    // A link to a regular file is read through, as before.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write("# whirlslap preferences 1\nint a 5\n");
    fs::rename(file, dir / "real.txt");
    fs::create_symlink(dir / "real.txt", file);
    EXPECT_EQ(PreferenceStore(log, file).GetInt("a"), 5);
}

TEST_F(PreferenceStoreTest, ANumberStoredAsTheOtherTypeIsConvertedWithAWarning) {
    struct Case {
        const char* line;
        int32_t asInt;
        float asFloat;
        const char* warning;
    };
    // The int -16777217 needs 25 bits, one more than a float's significand holds, so it is read as
    // -16777216. In the other direction 1e20 and -inf are clamped to the ends of the int range,
    // while NaN has no nearest integer and gives the caller's default, 11.
    const Case cases[] = {
        {"int v 3", 3, 3.0f, "holds the integer 3 where a number belongs; read as 3"},
        {"int v -16777217", -16777217, -16777216.0f, "read as -16777216"},
        {"float v 4", 4, 4.0f, "holds the number 4 where an integer belongs; read as 4"},
        {"float v 2.5", 2, 2.5f, "read as 2"},  // to the nearest, ties to even
        {"float v 2.9999998", 3, 2.9999998f, "read as 3"},
        {"float v -7.6", -8, -7.6f, "read as -8"},
        {"float v 1e20", 2147483647, 1e20f, "read as 2147483647"},
        {"float v -inf", -2147483647 - 1, -INFINITY, "read as -2147483648"},
        {"float v nan", 11, NAN, "holds the number nan where an integer belongs; read as 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        Write(std::string("# whirlslap preferences 1\n") + c.line + "\n");
        PreferenceStore store(log, file);
        // The matching getter returns the stored value; the other one converts and causes the
        // warning. Int lines therefore warn in GetFloat and float lines in GetInt.
        const bool isInt = std::string_view(c.line).substr(0, 3) == "int";
        if (isInt) {
            EXPECT_EQ(store.GetInt("v"), c.asInt);
            EXPECT_EQ(store.GetFloat("v"), c.asFloat);
        } else {
            EXPECT_EQ(store.GetInt("v", 11), c.asInt);
            // NaN equals nothing, not even itself, so the comparison is waived for the case that
            // expects it.
            EXPECT_TRUE(store.GetFloat("v") == c.asFloat || std::isnan(c.asFloat));
        }
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("key 'v'"), std::string::npos);
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(c.warning), std::string::npos)
            << log.Texts(LogLevel::Warning)[0];
        (void)store.GetInt("v");
        (void)store.GetFloat("v");
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);  // once per key
    }
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreNeverTouchesTheDisk) {
    PreferenceStore store(log);
    store.SetInt("a", 1);
    // Without a path, saving has nothing to write and still reports success.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
