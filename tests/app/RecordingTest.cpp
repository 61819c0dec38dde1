#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "whirlslap");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// A replay brings its own seed and input, so options that supply either are refused beside it, as
// is recording it again. The last part shows that autoplay, trace, record and seed do go together
// once there is no replay.
TEST(PlayOptions, AReplayTakesNothingThatWouldChangeTheRun) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } refused[] = {
        {{"--replay", "r.jsonl", "--autoplay"}, "cannot be used with --autoplay"},
        {{"--replay", "r.jsonl", "--seed", "3"}, "cannot be used with --seed"},
        {{"--replay", "r.jsonl", "--record", "s.jsonl"}, "cannot be used with --record"},
    };
    for (const auto& c : refused) {
        const CommandLineResult r = Parse(c.args);
        ASSERT_TRUE(r.exitCode.has_value()) << c.says;
        EXPECT_EQ(*r.exitCode, 2);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    const CommandLineResult ok =
        Parse({"--autoplay", "--trace", "t.jsonl", "--record", "r.jsonl", "--seed", "4"});
    ASSERT_FALSE(ok.exitCode.has_value()) << ok.output;
    EXPECT_TRUE(ok.options.autoplay);
    EXPECT_EQ(ok.options.trace, "t.jsonl");
    EXPECT_EQ(ok.options.record, "r.jsonl");
}

// What the recorder keeps comes back from the replay as it was: the seed, the saved progress,
// each frame's duration and screen, and the taps in their frames, exactly.
TEST(Recording, ReplaysTheSeedProgressFramesAndTaps) {
    const ScratchFolder scratch("ws-recording");
    const fs::path file = scratch / "recording.jsonl";
    // The durations are compared with plain equality further down, so the file must keep enough
    // digits to give back the same float, even for 1/60, which has no exact decimal or binary
    // form.
    const float frames[] = {1.0f / 60.0f, 0.0333333f, 0.1f};
    {
        // The block ends the recorder and its engine before the file is loaded, so the checks
        // below rest on what reached the file and not on live state.
        EngineSettings settings;
        settings.seed = 77;
        Engine engine(settings);
        // The progress is set before the recorder opens, because the preferences belong to the
        // header, the first line of the recording.
        engine.Store().SetInt("levelNumber", 4);
        std::string error;
        auto recorder = InputRecorder::Open(file, engine, &error);
        ASSERT_TRUE(recorder) << error;
        recorder->Step(engine, frames[0]);
        // Queued between the first and second Step, both taps belong to the second frame, index 1,
        // and the first frame must stay empty.
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Down, {10.25f, 20.5f}});
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Up, {10.25f, 20.5f}});
        // The new size also falls between two steps: the first frame keeps the width of 540 and
        // the later two have 300.
        engine.SetScreenSize(300, 400);
        recorder->Step(engine, frames[1]);
        recorder->Step(engine, frames[2]);
    }
    std::string error;
    auto replay = InputReplay::Load(file, &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->Seed(), 77u);
    ASSERT_EQ(replay->Frames().size(), 3u);
    const std::vector<PointerEvent>& taps = replay->Frames()[1].events;
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(taps[1].kind, PointerEvent::Kind::Up);
    // 10.25 and 20.5 are exact in binary, so the positions can be compared without a tolerance.
    EXPECT_EQ(taps[1].position, Vector2(10.25f, 20.5f));
    EXPECT_TRUE(replay->Frames()[0].events.empty());

    Engine engine;
    std::string fault;
    ASSERT_TRUE(engine.Store().Parse(replay->Preferences(), fault)) << fault;
    EXPECT_EQ(engine.Store().GetInt("levelNumber"), 4);
    std::vector<float> durations;
    std::vector<int32_t> widths;
    // Step answers false once the frames are used up, and the values are read after each
    // successful step. Three entries in each list therefore also prove that no frame was lost or
    // added.
    while (replay->Step(engine)) {
        durations.push_back(engine.Clock().unscaledDeltaTime);
        widths.push_back(engine.ScreenWidth());
    }
    EXPECT_EQ(durations, (std::vector<float>{frames[0], frames[1], frames[2]}));
    EXPECT_EQ(widths, (std::vector<int32_t>{540, 300, 300}));
}

TEST(Recording, AFileThatIsNoRecordingIsRefusedWithItsLine) {
    const std::string header =
        R"({"recording":"whirlslap input","version":1,"seed":1,"preferences":""})";
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "is empty"},
        {"{\"frame\":1}", ":1: not a recording of this game"},
        {"not json", ":1: not a JSON object"},
        {R"({"recording":"whirlslap input","version":2,"seed":1,"preferences":""})",
         ":1: a recording of another version"},
        // Numbers past what an int or a float holds are refused, not narrowed.
        {R"({"recording":"whirlslap input","version":1e23,"seed":1,"preferences":""})",
         ":1: a recording of another version"},
        {header + "\n{\"dt\":1e300,\"screen\":[540,960]}", ":2: the frame duration \"dt\" must be"},
        {header + "\n{\"dt\":0.1,\"screen\":[540,960],\"pointer\":[[\"up\",1e300,2]]}",
         ":2: \"pointer\" must be"},
        {R"({"recording":"whirlslap input","version":1,"seed":-1,"preferences":""})",
         ":1: the header needs the seed"},
        {header + "\n{\"frame\":1,\"screen\":[540,960]}", ":2: a frame needs its duration"},
        {header + "\n{\"dt\":-1,\"screen\":[540,960]}", ":2: the frame duration \"dt\" must be"},
        // Longer than the game ever steps (a stall counts 0.1 s at most).
        {header + "\n{\"dt\":0.1,\"screen\":[540,960]}\n{\"dt\":0.11,\"screen\":[540,960]}",
         ":3: the frame duration \"dt\" must be from 0 to 0.1 seconds"},
        {header + "\n{\"dt\":0.1,\"screen\":[0,960]}", ":2: \"screen\" must be"},
        {header + "\n{\"dt\":0.1,\"screen\":[540,960],\"pointer\":[[\"tap\",1,2]]}",
         ":2: \"pointer\" must be"},
    };
    const ScratchFolder scratch("ws-recording");
    const fs::path file = scratch / "bad.jsonl";
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(InputReplay::Load(file, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(InputReplay::Load(scratch / "no-such-recording.jsonl", &error));
    EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
}

}  // namespace
