// Starting a level at level index 0, 1,000 and 1,000,000, headless with the trace off. A level
// deals its heads as records and makes objects only of the first few of each slot's queue, so
// the three should cost about the same.
//
// GameStart runs the game itself (`whirlslap --headless --frames 2` on a data folder holding the
// level): wall_ms from the start of the process to its exit, rss_MB its peak resident size.
// LevelStart is the part the level's number changes, in this process: the scene "Main" built
// and its first frame (plan drawn, every head dealt, slots served): start_ms, heap_MB (heap in
// use once the level has started, over what was in use before the engine), heads (heads dealt).
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "content/ConfigReader.h"
#include "content/MainScene.h"
#include "core/LevelNumberData.h"
#include "levels/GameLevel.h"
#include "levels/LevelOperator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace {

const GameConfig* Config() {
    static const std::optional<GameConfig> config = [] {
        ConfigResult result = ConfigReader::ReadFile(ConfigReader::DefaultPath());
        for (const std::string& error : result.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return result.config;
    }();
    return config ? &*config : nullptr;
}

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void LevelStart(benchmark::State& state) {
    const GameConfig* config = Config();
    if (config == nullptr) {
        state.SkipWithError("the game's tuning file cannot be read");
        return;
    }
    const auto level = static_cast<int32_t>(state.range(0));
    double heapBytes = 0.0;
    double heads = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        LevelNumberData::levelNumber.reset();
        const size_t heapBefore = HeapInUse();
        const auto start = std::chrono::steady_clock::now();
        EngineSettings settings;
        settings.echoLevel = LogLevel::Error;
        Engine engine(settings);
        engine.Store().SetInt("levelNumber", level);
        RegisterMainScene(engine, *config);
        engine.LoadScene(kMainSceneName);
        engine.Step(1.0f / 60.0f);  // the load, at the end of the frame
        engine.Step(1.0f / 60.0f);  // the level's first frame builds it
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds += took.count();
        heapBytes = static_cast<double>(HeapInUse() - heapBefore);
        const auto operators = engine.GetScene().FindComponentsOfType<LevelOperator>();
        const GameLevel* built = operators.empty() ? nullptr : operators[0]->levelCreator->gameLevel.Get();
        if (built == nullptr || built->slots.empty()) {
            state.SkipWithError("the level was not built");
            return;
        }
        heads = static_cast<double>(built->headIndex);
    }
    state.counters["start_ms"] = 1e3 * seconds / static_cast<double>(state.iterations());
    state.counters["heap_MB"] = heapBytes / (1024.0 * 1024.0);
    state.counters["heads"] = heads;
}

extern "C" char** environ;

void GameStart(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("whirlslap-bench-level-" + std::to_string(level));
    double seconds = 0.0;
    double peakKb = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "preferences.txt")
            << "# whirlslap preferences 1\nint levelNumber " << level << "\n";
        std::string game = WHIRLSLAP_GAME;
        std::string dir = data.string();
        std::string headless = "--headless", frames = "--frames", two = "2", seed = "--seed",
                    one = "1", dataDir = "--data-dir";
        char* argv[] = {game.data(),    headless.data(), frames.data(),  two.data(),
                        seed.data(),    one.data(),      dataDir.data(), dir.data(),
                        nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("the game cannot be started");
            return;
        }
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
        state.SetIterationTime(took.count());
        seconds += took.count();
        peakKb = std::max(peakKb, static_cast<double>(usage.ru_maxrss));
    }
    std::filesystem::remove_all(data);
    state.counters["wall_ms"] = 1e3 * seconds / static_cast<double>(state.iterations());
    state.counters["rss_MB"] = peakKb / 1024.0;
}

}  // namespace

BENCHMARK(GameStart)->Arg(0)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LevelStart)->Arg(0)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
