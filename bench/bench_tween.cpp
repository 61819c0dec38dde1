// 10,000 tweens of mixed kinds playing at once, stepped frame by frame: the cost of one tween
// step and whether a steady frame allocates; and the cost of building one easing curve.
#include <benchmark/benchmark.h>

#include "motion_tween/CanvasGroupAnimations.h"
#include "motion_tween/GraphicAnimations.h"
#include "motion_tween/ImageAnimations.h"
#include "motion_tween/TextAnimations.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationCounter.h"

namespace {

using namespace MotionTween;

// Long enough that no tween ends (or restarts) while the benchmark runs.
constexpr float kDuration = 100000.0f;

void StartTween(Scene& scene, int i) {
    const auto easing = static_cast<EasingType>(i % 31);
    SceneObject& object = scene.CreateObjectWith<RectTransform>("tween");
    Transform& t = object.GetTransform();
    switch (i % 8) {
        case 0:
            TransformAnimations::TransformExtension::TweenPosition(t, {1, 2, 3}, easing, kDuration)
                .Play();
            break;
        case 1:
            TransformAnimations::TransformExtension::TweenLocalPosition(t, {1, 2, 3}, easing,
                                                                        kDuration)
                .Play();
            break;
        case 2:
            TransformAnimations::TransformExtension::TweenLocalScale(t, {2, 2, 2}, easing,
                                                                     kDuration)
                .Play();
            break;
        case 3:
            TransformAnimations::TransformExtension::TweenRotate(t, math::kUp, 720.0f, easing,
                                                                 kDuration)
                .Play();
            break;
        case 4:
            ImageAnimations::ImageExtension::TweenFillAmount(object.AddComponent<Image>(), 0.0f,
                                                             easing, kDuration)
                .Play();
            break;
        case 5:
            GraphicAnimations::GraphicExtension::TweenFade(object.AddComponent<Image>(), 0.0f,
                                                           easing, kDuration)
                .Play();
            break;
        case 6:
            CanvasGroupAnimations::CanvasGroupExtension::TweenFade(
                object.AddComponent<CanvasGroup>(), 0.0f, easing, kDuration)
                .Play();
            break;
        default:
            TextAnimations::TextExtension::TweenFontSize(object.AddComponent<Text>(), 80, easing,
                                                         kDuration)
                .Play();
            break;
    }
}

void TweenFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    EngineSettings settings;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    engine.Step(1.0f / 60.0f);
    for (int i = 0; i < count; ++i) {
        StartTween(engine.GetScene(), i);
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween_step"] = benchmark::Counter(
        frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = AllocationsPerFrame(engine);
    state.counters["tweens_running"] = static_cast<double>(engine.Routines().RunningCount()) / 2.0;
}
BENCHMARK(TweenFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void EasingCurve(benchmark::State& state) {
    int32_t kind = 0;
    for (auto _ : state) {
        auto curve = Easing::GetCurve(static_cast<EasingType>(kind), 1.0f);
        benchmark::DoNotOptimize(curve);
        kind = (kind + 1) % 31;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EasingCurve);

}  // namespace

BENCHMARK_MAIN();
