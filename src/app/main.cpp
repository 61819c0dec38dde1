#include <cstdio>
#include <random>
#include <thread>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/QuitSignals.h"
#include "app/WindowFrontEnd.h"
#include "content/MainScene.h"
#include "core/PlayerDataManager.h"
#include "platform/scene/Engine.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunHeadless(Engine& engine, const AppOptions& options) {
    // With a frame count the run is a simulation and goes as fast as it can; without one it
    // keeps real time so that it can be played with (or left running) like the window.
    const bool paced = !options.frames.has_value();
    FramePacer pacer(FramePacer::Clock::now());
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (QuitSignalled()) {
            break;
        }
        engine.Step(kHeadlessFrame);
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

}  // namespace

int main(int argc, char** argv) {
    InstallQuitSignals();  // first: a quit from now on saves
    const CommandLineResult command = ParseCommandLine(argc, argv);
    if (command.exitCode) {
        std::fputs(command.output.c_str(), *command.exitCode == 0 ? stdout : stderr);
        return *command.exitCode;
    }
    const AppOptions& options = command.options;

    EngineSettings settings;
    settings.seed = options.seed.value_or(std::random_device{}());
    settings.dataDir =
        options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
    // Held until the process ends: a second copy on the same folder would overwrite this one's
    // progress, and without a usable folder progress and the log would be lost unseen.
    std::string error;
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(settings.dataDir, &error);
    if (lock == nullptr) {
        std::fprintf(stderr, "whirlslap: cannot use the data folder %s: %s\n",
                     settings.dataDir.c_str(), error.c_str());
        return 2;
    }
    settings.echoLevel = LogLevel::Info;
    settings.screenWidth = options.width;
    settings.screenHeight = options.height;
    Engine engine(settings);
    engine.GetLog().Info("seed " + std::to_string(settings.seed) + ", data in " +
                         settings.dataDir.string());

    RegisterMainScene(engine);
    const auto start = [&engine] { engine.LoadScene(kMainSceneName); };
    if (!options.headless) {
        return RunWindow(engine, options, start, [] { (void)PlayerDataManager::SaveIfChanged(); });
    }
    start();
    return RunHeadless(engine, options);
}
