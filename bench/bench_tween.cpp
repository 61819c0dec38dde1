// 10,000 tweens playing at once as the game plays them, stepped frame by frame: durations of
// 0.4 to 4 s, so tweens end all the time and each one's end callback starts the next on the same
// object (the next easing, another duration); objects in a hierarchy of three levels, one tween
// in ten moving a parent while its children tween. Reports the cost of one tween step, whether
// a frame allocates, and the cost of building one easing curve.
#include <array>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "motion_tween/CanvasGroupAnimations.h"
#include "motion_tween/GraphicAnimations.h"
#include "motion_tween/ImageAnimations.h"
#include "motion_tween/TextAnimations.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

using namespace MotionTween;

constexpr int kEasings = 31;
constexpr int kChildrenPerParent = 10;

/// The duration of the n-th tween of object i: spread over 0.4 to 4 s.
float DurationOf(int i, int n) {
    const auto spread = static_cast<float>(((i + 1) * 7919 + n * 104729) % 1000) / 999.0f;
    return 0.4f + 3.6f * spread;
}

struct Player {
    SceneObject* object = nullptr;
    int index = 0;
    int plays = 0;
};

struct Playground {
    std::vector<Player> players;
    uint64_t started = 0;
    uint64_t ended = 0;

    void Start(Player& p) {
        const auto easing = static_cast<EasingType>((p.index + p.plays * 7) % kEasings);
        const float duration = DurationOf(p.index, p.plays);
        const bool forward = p.plays % 2 == 0;
        ++p.plays;
        ++started;
        Transform& t = p.object->GetTransform();
        AnimationTemplate* tween = nullptr;
        switch (p.index % 8) {
            case 0:
                tween = &TransformAnimations::TransformExtension::TweenPosition(
                    t, t.Position() + Vector3{forward ? 1.0f : -1.0f, 0.5f, 0.0f}, easing,
                    duration);
                break;
            case 1:
                tween = &TransformAnimations::TransformExtension::TweenLocalPosition(
                    t, forward ? Vector3{1, 2, 3} : Vector3{0, 0, 0}, easing, duration);
                break;
            case 2:
                tween = &TransformAnimations::TransformExtension::TweenLocalScale(
                    t, Vector3{forward ? 2.0f : 1.0f}, easing, duration);
                break;
            case 3:
                tween = &TransformAnimations::TransformExtension::TweenRotate(t, math::kUp, 90.0f,
                                                                              easing, duration);
                break;
            case 4:
                tween = &ImageAnimations::ImageExtension::TweenFillAmount(
                    *p.object->GetComponent<Image>(), forward ? 0.0f : 1.0f, easing, duration);
                break;
            case 5:
                tween = &GraphicAnimations::GraphicExtension::TweenFade(
                    *p.object->GetComponent<Image>(), forward ? 0.0f : 1.0f, easing, duration);
                break;
            case 6:
                tween = &CanvasGroupAnimations::CanvasGroupExtension::TweenFade(
                    *p.object->GetComponent<CanvasGroup>(), forward ? 0.0f : 1.0f, easing,
                    duration);
                break;
            default:
                tween = &TextAnimations::TextExtension::TweenFontSize(
                    *p.object->GetComponent<Text>(), forward ? 80 : 40, easing, duration);
                break;
        }
        tween->SetCallback([this, &p] {
            ++ended;
            Start(p);
        });
        tween->Play();
    }

    /// `count` tweened objects: one in ten is a parent (under one of a few roots) and the rest
    /// are its children.
    void Build(Scene& scene, int count) {
        players.resize(static_cast<size_t>(count));
        std::vector<Transform*> roots;
        Transform* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % (kChildrenPerParent * 10) == 0) {
                roots.push_back(&scene.CreateObjectWith<RectTransform>("root").GetTransform());
            }
            const bool isParent = i % kChildrenPerParent == 0;
            SceneObject& object = scene.CreateObjectWith<RectTransform>(
                isParent ? "parent" : "child", isParent ? roots.back() : parent);
            if (isParent) {
                parent = &object.GetTransform();
            }
            switch (i % 8) {
                case 4:
                case 5:
                    object.AddComponent<Image>();
                    break;
                case 6:
                    object.AddComponent<CanvasGroup>();
                    break;
                case 7:
                    object.AddComponent<Text>().SetFontSize(40);
                    break;
                default:
                    break;
            }
            players[static_cast<size_t>(i)] = {&object, i, 0};
        }
        for (Player& p : players) {
            Start(p);
        }
    }
};

void TweenFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    EngineSettings settings;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    engine.Step(1.0f / 60.0f);
    Playground playground;
    playground.Build(engine.GetScene(), count);
    // Five seconds in, every object has ended a tween and started another at least once.
    for (int i = 0; i < 300; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    const uint64_t endedBefore = playground.ended;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween_step"] = benchmark::Counter(
        frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ends_per_frame"] = static_cast<double>(playground.ended - endedBefore) / frames;
    state.counters["allocs_per_frame"] = AllocationsPerFrame(engine);
    state.counters["tweens_running"] = static_cast<double>(playground.started - playground.ended);
}
// Wall time, as the peer's figure it is set against (bench/peers/tween_step.mjs) is.
BENCHMARK(TweenFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void EasingCurve(benchmark::State& state) {
    int32_t kind = 0;
    for (auto _ : state) {
        auto curve = Easing::GetCurve(static_cast<EasingType>(kind), 1.0f);
        benchmark::DoNotOptimize(curve);
        kind = (kind + 1) % kEasings;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EasingCurve);

}  // namespace

BENCHMARK_MAIN();
