// The simulator's speed. Level 1 of the real game (scene "Main", the game's own tuning file)
// played by the autoplay bot at the game's 1/60 s frames on one core, physics included, seed by
// seed:
// reported as game seconds simulated per processor second and processor time per frame (the
// goal is 1000x real time per core, 16.7 us a frame), both from the time this process ran, so a
// busy machine's waits do not count. Then the whole report for 10 levels x 8 seeds, one
// process per seed on every core, as the designer runs it, in wall time.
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
    int64_t stalled = 0;
    for (auto _ : state) {
        SeedRunSettings settings;
        settings.seed = static_cast<uint32_t>(state.range(0));
        settings.levels = 1;
        settings.maxLevelSeconds = 300.0;
        std::unique_ptr<SeedRun> run = SeedRun::Start(*config, settings, &error);
        if (!run) {
            state.SkipWithError(error.c_str());
            return;
        }
        // A stalled level still simulates every frame; it is counted, and its time too.
        stalled += run->PlayToEnd() ? 0 : 1;
        gameSeconds += run->GetEngine().Clock().time;
        frames += static_cast<double>(run->GetEngine().Clock().frameCount);
    }
    state.counters["stalled"] = static_cast<double>(stalled);
    // Rates over the benchmark's processor time (no UseRealTime).
    state.counters["game_s_per_cpu_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // Processor seconds per frame, printed with its unit prefix (us).
    state.counters["cpu_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
// One run per seed, 1 to 8 as the report plays them: the goal is the median of the eight.
BENCHMARK(BM_LevelOne)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
