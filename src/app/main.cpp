#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "app/WindowFrontEnd.h"
#include "content/ConfigReader.h"
#include "content/MainScene.h"
#include "platform/scene/Engine.h"
#include "platform/store/DataFolder.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunHeadless(Engine& engine, const AppOptions& options) {
    using Clock = std::chrono::steady_clock;
    // With a frame count the run is a simulation and goes as fast as it can; without one it
    // keeps real time so that it can be played with (or left running) like the window.
    const bool paced = !options.frames.has_value();
    auto next = Clock::now();
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (QuitSignalled()) {
            break;
        }
        engine.Step(kHeadlessFrame);
        if (engine.QuitRequested()) {
            return 0;
        }
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    engine.NotifyQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult command = ParseCommandLine(argc, argv);
    if (command.exitCode) {
        std::fputs(command.output.c_str(), *command.exitCode == 0 ? stdout : stderr);
        return *command.exitCode;
    }
    const AppOptions& options = command.options;
    // The tuning file is checked before anything else happens, so a faulty one stops the game
    // before a log, a save or an analytics line is written.
    ConfigResult tuning = ConfigReader::ReadFile(
        options.config.empty() ? ConfigReader::DefaultPath() : options.config);
    if (!tuning.config) {
        for (const std::string& error : tuning.errors) {
            std::fprintf(stderr, "whirlslap: %s\n", error.c_str());
        }
        return 2;
    }
    InstallQuitSignals();

    EngineSettings settings;
    settings.seed = options.seed.value_or(std::random_device{}());
    settings.dataDir =
        options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
    settings.echoLevel = LogLevel::Info;
    settings.screenWidth = options.width;
    settings.screenHeight = options.height;
    Engine engine(settings);
    if (!engine.GetLog().AttachFile((settings.dataDir / "whirlslap.log").string())) {
        engine.GetLog().Warning("cannot write the log file in " + settings.dataDir.string());
    }
    engine.GetLog().Info("seed " + std::to_string(settings.seed) + ", data in " +
                         settings.dataDir.string());

    RegisterMainScene(engine, *tuning.config);
    const auto start = [&engine] { engine.LoadScene(kMainSceneName); };
    if (!options.headless) {
        return RunWindow(engine, options, start);
    }
    start();
    return RunHeadless(engine, options);
}
