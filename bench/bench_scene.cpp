// A scene of 1,000 components, each with an every-frame call and a routine that resumes every
// frame: the engine's per-frame overhead per component, and whether a steady frame allocates.
// First, a check that the allocation counter every benchmark reports with sees each way of
// allocating.
#include <cstdlib>
#include <new>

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
struct alignas(64) Wide {
    char bytes[64];
};

void AllocationKinds(benchmark::State& state) {
    constexpr uint64_t kKinds = 7;
    uint64_t counted = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        void* a = std::malloc(24);
        benchmark::DoNotOptimize(a);
        void* b = std::calloc(3, 8);
        benchmark::DoNotOptimize(b);
        a = std::realloc(a, 4096);
        benchmark::DoNotOptimize(a);
        void* c = std::aligned_alloc(64, 128);
        benchmark::DoNotOptimize(c);
        void* d = nullptr;
        benchmark::DoNotOptimize(posix_memalign(&d, 64, 128));
        auto* e = new int(5);
        benchmark::DoNotOptimize(e);
        auto* f = new Wide();
        benchmark::DoNotOptimize(f);
        counted = AllocationCount() - before;
        delete f;
        delete e;
        std::free(d);
        std::free(c);
        std::free(b);
        std::free(a);
        if (counted != kKinds) {
            state.SkipWithError("the allocation counter misses a kind of allocation");
            break;
        }
    }
    state.counters["counted_of_7"] = static_cast<double>(counted);
}
BENCHMARK(AllocationKinds);

BENCHMARK(SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
