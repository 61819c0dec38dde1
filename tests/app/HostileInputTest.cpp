// The game run as a hostile user would run it: files that are not files, devices that never
// end or never take a byte, a data folder where nothing can be saved, a recording that would
// tear the physics apart. Each is refused with a clear message, or said and survived, and
// nothing is lost.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

class HostileInput : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(WHIRLSLAP_TEST_OUTPUT_DIR) / "hostile" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
    }

    /// Runs the game with `args` (shell words) under `limit` (a prlimit option such as
    /// "--fsize=0", for the game alone), at most 60 s; returns its exit status (124 if it hung)
    /// and keeps its stderr in `errors`. Stderr goes through a pipe, which a file size limit
    /// does not cut.
    int Run(const std::string& args, const std::string& limit = "") {
        const fs::path err = root / "stderr";
        const fs::path status = root / "status";
        fs::remove(status);
        const std::string command =
            "{ " + (limit.empty() ? std::string() : "prlimit " + limit) + " timeout 60 " +
            Quote(WHIRLSLAP_GAME) + " " + args + " 2>&1 > /dev/null; echo $? > " +
            Quote(status.string()) + "; } | cat > " + Quote(err.string());
        (void)std::system(command.c_str());
        errors = ReadAll(err);
        const std::string code = ReadAll(status);
        return code.empty() ? -1 : std::stoi(code);
    }

    fs::path root;
    std::string errors;
};

// What cannot be a tuning file or a recording is refused at once, before it is read: a folder,
// a FIFO (which would block the open), a link to /dev/zero (endless) and /dev/urandom.
TEST_F(HostileInput, FilesThatAreNotFilesAreRefusedWithoutReadingThem) {
    fs::create_directories(root / "folder");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero");
    const fs::path big = root / "big.toml";
    // Larger than any tuning file or recording may be (sparse: it takes no room).
    WriteAll(big, "x");
    fs::resize_file(big, std::uintmax_t{65} * 1024 * 1024);
    struct Case {
        fs::path file;
        const char* says;
    };
    const Case cases[] = {
        {root / "folder", "it is a folder, not a file"},
        {root / "fifo", "it is not a regular file"},
        {root / "zero", "it is not a regular file"},
        {"/dev/urandom", "it is not a regular file"},
        {big, "it is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string data = " --data-dir " + Quote((root / "data").string());
        EXPECT_EQ(Run("--headless --frames 5 --config " + Quote(c.file.string()) + data), 2);
        EXPECT_NE(errors.find(c.file.string() + ": cannot be read: " + c.says), std::string::npos)
            << errors;
        EXPECT_EQ(Run("--headless --replay " + Quote(c.file.string())), 2);
        EXPECT_NE(errors.find("--replay: cannot read the recording " + c.file.string() + ": " +
                              c.says),
                  std::string::npos)
            << errors;
    }
    // Nothing was written for the refused runs.
    EXPECT_FALSE(fs::exists(root / "data" / "preferences.txt"));
}

// A recording holds the frames the game itself would step: a frame longer than a stall's
// 0.1 s is refused with its line, whatever else is right about it.
TEST_F(HostileInput, ARecordingWithFramesLongerThanAStallIsRefusedAtItsLine) {
    const fs::path recording = root / "input.jsonl";
    ASSERT_EQ(Run("--headless --frames 20 --seed 3 --data-dir " + Quote((root / "d").string()) +
                  " --record " + Quote(recording.string())),
              0)
        << errors;
    std::string text = ReadAll(recording);
    EXPECT_EQ(Run("--headless --replay " + Quote(recording.string())), 0) << errors;
    for (const char* duration : {"1.0", "10.0", "0.2"}) {
        SCOPED_TRACE(duration);
        // The third line is the second frame.
        const size_t second = text.find('\n', text.find('\n') + 1) + 1;
        const size_t at = text.find("\"dt\":", second);
        const size_t end = text.find(',', at);
        std::string edited = text;
        edited.replace(at, end - at, std::string("\"dt\":") + duration);
        const fs::path bad = root / "bad.jsonl";
        WriteAll(bad, edited);
        EXPECT_EQ(Run("--headless --replay " + Quote(bad.string())), 2);
        EXPECT_NE(errors.find(bad.string() + ":3: the frame duration \"dt\" must be from 0 to 0.1 "
                                             "seconds"),
                  std::string::npos)
            << errors;
    }
}

// A trace or a recording that cannot be written is said, and the run ends with status 1; the
// same file for both would interleave them and is refused before anything starts.
TEST_F(HostileInput, RecordsThatCannotBeWrittenAreReported) {
    const std::string data = " --data-dir " + Quote((root / "d").string());
    EXPECT_EQ(Run("--headless --frames 30" + data + " --trace /dev/full"), 1);
    EXPECT_NE(errors.find("cannot write the trace /dev/full: No space left on device"),
              std::string::npos)
        << errors;
    EXPECT_EQ(Run("--headless --frames 30" + data + " --record /dev/full"), 1);
    EXPECT_NE(errors.find("cannot write the recording /dev/full: No space left on device"),
              std::string::npos)
        << errors;
    const fs::path both = root / "both.jsonl";
    EXPECT_EQ(Run("--headless --frames 30" + data + " --trace " + Quote(both.string()) +
                  " --record " + Quote((root / "." / "both.jsonl").string())),
              2);
    EXPECT_NE(errors.find("--trace and --record name the same file"), std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(both));
}

// A run killed at any moment leaves a trace of whole lines, each one JSON object, up to the
// frame it was killed in.
TEST_F(HostileInput, AKilledRunLeavesATraceOfWholeLines) {
    const fs::path trace = root / "trace.jsonl";
    const std::string command = Quote(WHIRLSLAP_GAME) +
                                " --headless --autoplay --frames 2000000 --seed 5 --data-dir " +
                                Quote((root / "d").string()) + " --trace " +
                                Quote(trace.string()) + " 2> /dev/null > /dev/null & echo $! > " +
                                Quote((root / "pid").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 100 && ReadAll(root / "pid").empty(); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    const pid_t pid = std::stoi(ReadAll(root / "pid"));
    // Long enough for many frames and more than one buffer of trace.
    for (int i = 0; i < 200 && (!fs::exists(trace) || fs::file_size(trace) < 200000); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    std::this_thread::sleep_for(200ms);
    const std::string text = ReadAll(trace);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line is torn";
    size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const auto line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << "line " << lines + 1 << " is not JSON";
        start = end + 1;
        ++lines;
    }
    EXPECT_GT(lines, 100);
}

// A folder where no save can be written is refused at the start with the reason, before a
// game is played that could not be kept; a file size limit does not kill the game.
TEST_F(HostileInput, AFolderWhereNoSaveCanBeWrittenIsRefusedAtTheStart) {
    const fs::path data = root / "d";
    fs::create_directories(data);
    EXPECT_EQ(Run("--headless --frames 30 --data-dir " + Quote(data.string()), "--fsize=0"), 2);
    EXPECT_NE(errors.find("cannot use the data folder " + data.string() +
                          ": a save cannot be written there: File too large"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(data / "preferences.txt"));
    // A limit a save fits under: the game plays on (the log may be cut short) and saves.
    EXPECT_EQ(Run("--headless --autoplay --frames 3000 --seed 2 --data-dir " + Quote(data.string()),
                  "--fsize=4096"),
              0)
        << errors;
    EXPECT_NE(ReadAll(data / "preferences.txt").find("float money"), std::string::npos);
}

// A save that fails after the start (here the file's place taken by a folder) is said in the
// log and on stderr, the game goes on, and the exit status is 1 when the last one failed.
TEST_F(HostileInput, ALastSaveThatFailsEndsWithStatusOne) {
    const fs::path data = root / "d";
    const fs::path err = root / "stderr";
    const fs::path status = root / "status";
    const std::string command = "(" + Quote(WHIRLSLAP_GAME) + " --headless --autoplay --data-dir " +
                                Quote(data.string()) + " 2> " + Quote(err.string()) +
                                " > /dev/null & echo $! > " + Quote((root / "pid").string()) +
                                "; wait $!; echo $? > " + Quote(status.string()) +
                                ") > /dev/null 2>&1 &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int i = 0; i < 200 && ReadAll(err).find("data in") == std::string::npos; ++i) {
        std::this_thread::sleep_for(50ms);
    }
    const pid_t pid = std::stoi(ReadAll(root / "pid"));
    fs::create_directories(data / "preferences.txt" / "taken");
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    for (int i = 0; i < 200 && ReadAll(status).empty(); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(ReadAll(status), "1\n");
    const std::string said = ReadAll(err);
    EXPECT_NE(said.find("whirlslap: progress cannot be saved: "), std::string::npos) << said;
    EXPECT_NE(ReadAll(data / "whirlslap.log").find("[error] cannot replace"), std::string::npos);
}

}  // namespace
