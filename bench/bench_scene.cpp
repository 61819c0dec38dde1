// A scene of 1,000 components, each with an every-frame call and a routine that resumes every
// frame: the engine's per-frame overhead per component, and whether a steady frame allocates.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "support/AllocationCounter.h"

namespace {

struct Spinner : Component {
    float angle = 0.0f;
    int resumes = 0;
    void OnFirstFrame() override { StartRoutine(Spin()); }
    void OnFrame(float dt) override { angle += dt * 50.0f; }
    Routine Spin() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
};

void SceneFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    EngineSettings settings;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    for (int i = 0; i < count; ++i) {
        engine.GetScene().CreateObject("spinner").AddComponent<Spinner>();
    }
    for (int i = 0; i < 3; ++i) {
        engine.Step(1.0f / 60.0f);  // first frames start the routines
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_component"] = benchmark::Counter(
        frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = AllocationsPerFrame(engine);
}
BENCHMARK(SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
