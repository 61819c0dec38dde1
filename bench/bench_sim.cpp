// The simulator's speed. Level 1 of the real game (scene "Main", the game's own tuning file)
// played by the autoplay bot at the game's 1/60 s frames on one core, physics included:
// reported as game seconds simulated per wall second and wall time per frame (the goal is
// 1000x real time, 16.7 us a frame). Then the whole report for 10 levels x 8 seeds, one
// process per seed on every core, as the designer runs it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "sim/SeedRun.h"
#include "sim/TuningCheck.h"

namespace {

void BM_LevelOne(benchmark::State& state) {
    std::string error;
    const std::optional<GameConfig> config = ReadTuning("", &error);
    if (!config) {
        state.SkipWithError(error.c_str());
        return;
    }
    double gameSeconds = 0.0;
    double frames = 0.0;
    uint32_t seed = 1;
    for (auto _ : state) {
        SeedRunSettings settings;
        settings.seed = seed++;
        settings.levels = 1;
        std::unique_ptr<SeedRun> run = SeedRun::Start(*config, settings, &error);
        if (!run || !run->PlayToEnd()) {
            state.SkipWithError("level 1 was not finished");
            return;
        }
        gameSeconds += run->GetEngine().Clock().time;
        frames += static_cast<double>(run->GetEngine().Clock().frameCount);
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // Wall seconds per frame, printed with its unit prefix (us).
    state.counters["wall_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelOne)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReportTenLevelsEightSeeds(benchmark::State& state) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / "whirlslap-bench-report";
    const std::string command = std::string(WHIRLSLAP_SIM) +
                                " --levels 10 --seeds 8 --quiet --out " + out.string() +
                                " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_ReportTenLevelsEightSeeds)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
