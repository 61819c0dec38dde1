// Keys and pauses in a recording: a run played with the keyboard, recorded and replayed, writes
// the same event trace byte for byte.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/InputReplay.h"
#include "app/PlaySession.h"
#include "content/ConfigReader.h"
#include "content/MainScene.h"
#include "content/MenuLayout.h"
#include "core/LevelNumberData.h"
#include "economy/CurrencyManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

EngineSettings Quiet(uint32_t seed) {
    EngineSettings settings;
    settings.seed = seed;
    settings.echoLevel = LogLevel::Error;
    return settings;
}

void FreshStatics() {
    LevelNumberData::levelNumber.reset();
    CurrencyManager::onMoneyUpdated.Clear();
}

TEST(KeyRecording, KeysAndPausesReplayToTheSameTraceByteForByte) {
    const ScratchFolder scratch("ws-key-recording");
    const ConfigResult tuning = ConfigReader::ReadFile(ConfigReader::DefaultPath());
    ASSERT_TRUE(tuning.config.has_value());
    constexpr float kFrame = 1.0f / 60.0f;
    {
        FreshStatics();
        Engine engine(Quiet(9));
        AppOptions options;
        options.record = (scratch / "input.jsonl").string();
        options.trace = (scratch / "recorded.jsonl").string();
        std::string error;
        auto session = PlaySession::Start(engine, options, nullptr, &error);
        ASSERT_TRUE(session) << error;
        RegisterMainScene(engine, *tuning.config);
        engine.LoadScene(kMainSceneName);
        UiSystem& ui = UiSystem::Of(engine);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                session->Step(kFrame);
            }
        };
        const auto press = [&](Key key) {
            ui.QueueKey(key);
            frames(1);
        };
        frames(30);
        for (int burst = 0; burst < 40; ++burst) {
            press(Key::Space);
            frames(10);
        }
        press(Key::Digit3);  // a hand, once the rotor has earned its price
        press(Key::Digit2);
        press(Key::M);
        frames(60);
        // Away: the frames stand; a key on the way back only wakes the game.
        engine.Pause(PauseCause::Away);
        frames(20);
        engine.Resume();
        frames(30);
        // The panel: the sound row clicked where it stands, then closed with the key.
        engine.Pause(PauseCause::Menu);
        frames(2);
        SceneObject* row = engine.GetScene().Find(MenuPlaces::Row("SOUND").c_str());
        ASSERT_NE(row, nullptr);
        const Vector3 at = row->GetTransform().Position();
        ui.QueuePointer({PointerEvent::Kind::Down, {at.x, at.y}});
        ui.QueuePointer({PointerEvent::Kind::Up, {at.x, at.y}});
        frames(3);
        engine.Resume();
        for (int burst = 0; burst < 20; ++burst) {
            press(Key::Space);
            press(Key::Digit1);
            frames(20);
        }
        engine.NotifyQuit();
    }
    {
        FreshStatics();
        AppOptions options;
        options.replay = (scratch / "input.jsonl").string();
        options.trace = (scratch / "replayed.jsonl").string();
        std::string error;
        std::unique_ptr<InputReplay> replay = PlaySession::LoadReplay(options, &error);
        ASSERT_TRUE(replay) << error;
        Engine engine(Quiet(replay->Seed()));
        auto session = PlaySession::Start(engine, options, std::move(replay), &error);
        ASSERT_TRUE(session) << error;
        RegisterMainScene(engine, *tuning.config);
        engine.LoadScene(kMainSceneName);
        while (session->Step(0.0f)) {
        }
        engine.NotifyQuit();
    }

    const std::string recorded = Slurp(scratch / "recorded.jsonl");
    const std::string input = Slurp(scratch / "input.jsonl");
    // The keys went in as presses of their controls, and the pauses as the frames' own.
    EXPECT_NE(input.find("\"pointer\""), std::string::npos);
    EXPECT_NE(input.find("\"paused\":\"away\""), std::string::npos);
    EXPECT_NE(input.find("\"paused\":\"menu\""), std::string::npos);
    EXPECT_NE(recorded.find("\"purchase\""), std::string::npos) << "no key bought anything";
    EXPECT_GT(recorded.size(), 1000u);
    EXPECT_TRUE(recorded == Slurp(scratch / "replayed.jsonl"))
        << "the replayed trace differs from the recorded one";
}

}  // namespace
