#include <cstdio>
#include <future>
#include <random>
#include <system_error>
#include <thread>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/InputReplay.h"
#include "app/LevelReport.h"
#include "app/PlaySession.h"
#include "app/QuitSignals.h"
#include "app/TuningOptions.h"
#include "app/TuningOverlay.h"
#include "app/WindowFrontEnd.h"
#include "content/ConfigReader.h"
#include "content/GameIcon.h"
#include "content/LiveTuning.h"
#include "content/MainScene.h"
#include "core/PlayerDataManager.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunHeadless(Engine& engine, const AppOptions& options, PlaySession& session) {
    // With a frame count the run is a simulation and goes as fast as it can; without one it
    // keeps real time so that it can be played with (or left running) like the window. A
    // replay has its own frames and plays them as fast as it can.
    const bool paced = !options.frames.has_value() && !session.Replaying();
    FramePacer pacer(FramePacer::Clock::now());
    LevelReport report;
    const auto reportLevels = [&report](int64_t frames) {
        const PlayerData* record = PlayerDataManager::PlayerData();
        if (record != nullptr) {
            const std::string lines = report.Observe(record->levelNumber, record->money,
                                                     static_cast<double>(frames) * kHeadlessFrame);
            std::fputs(lines.c_str(), stdout);
            std::fflush(stdout);
        }
    };
    reportLevels(0);
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (QuitSignalled()) {
            break;
        }
        if (!session.Step(kHeadlessFrame)) {
            break;  // the replay has ended
        }
        reportLevels(frame + 1);
        if (engine.QuitRequested()) {
            return 0;
        }
        if (paced) {
            std::this_thread::sleep_until(pacer.Next(FramePacer::Clock::now()));
        }
    }
    engine.NotifyQuit();
    return 0;
}

/// What the run could not write, said after it ends: the trace or the recording cut short, or
/// the last save failed (the progress since the previous one is lost). Turns `status` 0 into 1
/// then, so a script sees it.
int Finish(Engine& engine, PlaySession& session, int status) {
    std::string fault;
    if (!session.Finish(&fault)) {
        std::fprintf(stderr, "whirlslap: %s\n", fault.c_str());
        status = status == 0 ? 1 : status;
    }
    if (!engine.Store().SaveFault().empty()) {
        std::fprintf(stderr, "whirlslap: progress cannot be saved: %s\n",
                     engine.Store().SaveFault().c_str());
        status = status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    InstallQuitSignals();  // first: a quit from now on saves
    const CommandLineResult command = ParseCommandLine(argc, argv);
    if (command.exitCode) {
        std::fputs(command.output.c_str(), *command.exitCode == 0 ? stdout : stderr);
        return *command.exitCode;
    }
    const AppOptions& options = command.options;
    // The tuning file is checked before anything else happens, so a faulty one stops the game
    // before a log, a save or an analytics line is written.
    const std::string tuningPath =
        options.config.empty() ? ConfigReader::DefaultPath() : options.config;
    std::string tuningText;
    ConfigResult tuning = LiveTuning::ReadFile(tuningPath, &tuningText);
    if (!tuning.config) {
        for (const std::string& error : tuning.errors) {
            std::fprintf(stderr, "whirlslap: %s\n", error.c_str());
        }
        return 2;
    }

    std::string error;
    std::unique_ptr<InputReplay> replay = PlaySession::LoadReplay(options, &error);
    if (!replay && !error.empty()) {
        std::fprintf(stderr, "whirlslap: --replay: %s\n", error.c_str());
        return 2;
    }

    EngineSettings settings;
    settings.seed = replay ? replay->Seed() : options.seed.value_or(std::random_device{}());
    // A replay starts from the recorded progress and keeps it in memory, so that watching a
    // recording never overwrites the player's own; --data-dir still gives it a folder.
    if (!options.dataDir.empty()) {
        settings.dataDir = options.dataDir;
    } else if (!replay) {
        settings.dataDir = DefaultDataFolder(&error);
        if (settings.dataDir.empty()) {
            std::fprintf(stderr, "whirlslap: cannot find the data folder: %s\n", error.c_str());
            return 2;
        }
    }
    // Held until the process ends: a second copy on the same folder would overwrite this one's
    // progress, and without a usable folder progress and the log would be lost unseen.
    std::unique_ptr<DataFolderLock> lock;
    if (!settings.dataDir.empty()) {
        lock = DataFolderLock::Take(settings.dataDir, &error);
        // Checked before play: a game whose progress cannot be kept must not start as if it were.
        if (lock != nullptr && !CanSaveIn(settings.dataDir, &error)) {
            lock.reset();
        }
        if (lock == nullptr) {
            std::fprintf(stderr, "whirlslap: cannot use the data folder %s: %s\n",
                         settings.dataDir.c_str(), error.c_str());
            return 2;
        }
    }
    settings.echoLevel = options.verbose ? LogLevel::Debug : LogLevel::Info;
    settings.fileLevel = settings.echoLevel;
    settings.screenWidth = options.width;
    settings.screenHeight = options.height;
    Engine engine(settings);
    engine.GetLog().Info("seed " + std::to_string(settings.seed) + ", data in " +
                         (settings.dataDir.empty() ? "memory" : settings.dataDir.string()));
    std::unique_ptr<PlaySession> session =
        PlaySession::Start(engine, options, std::move(replay), &error);
    if (!session) {
        std::fprintf(stderr, "whirlslap: %s\n", error.c_str());
        return 2;
    }

    // Registers "Main", built from the tuning as it is at each load.
    LiveTuning& live = engine.AddSystem(
        std::make_unique<LiveTuning>(engine, tuningPath, tuningText, std::move(tuning)));
    if (WatchesTuning(options)) {
        live.Watch();
        engine.GetLog().Info("watching the tuning file " + tuningPath);
    }
    const auto start = [&engine] { engine.LoadScene(kMainSceneName); };
    if (!options.headless) {
        // Painted on another core while the window and its GL context open, which takes longer.
        const auto paint = [config = live.Config()] {
            return GameIcon::Paint(config, GameIcon::kWindowSize);
        };
        std::future<std::vector<uint8_t>> pixels;
        try {
            pixels = std::async(std::launch::async, paint);
        } catch (const std::system_error&) {
            pixels = std::async(std::launch::deferred, paint);  // no thread to spare: when asked
        }
        const auto icon = [&pixels] { return WindowIcon{GameIcon::kWindowSize, pixels.get()}; };
        TuningOverlay overlay(engine, live, options.overlay,
                              options.record.empty() && options.replay.empty());
        const int status = RunWindow(engine, options, start, *session, icon,
                                     [] { (void)PlayerDataManager::SaveIfChanged(); }, &overlay);
        return Finish(engine, *session, status);
    }
    start();
    return Finish(engine, *session, RunHeadless(engine, options, *session));
}
