// A whole game frame of the slapping arena, logic and physics together: 8 slappers on the
// turning rotor sweeping through 8 heads on their joints, a merge always running (two more
// slappers swinging together on a spinning holder), and 40 floating money texts rising. Reports
// the cost per 120 Hz frame (frame_us: the engine's steps alone, without the bookkeeping), what
// physics takes of it, the median and 99th percentile of the frames that run a physics step and
// of those that do not (wall time of each frame), and the heap allocations of the frames that
// create nothing while the rotor turns (no slap, no text, no merge starting or ending, no
// slapper's bounce ending and no collider coming or going).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/TemplateLibrary.h"
#include "motion_tween/AnimationTemplate.h"
#include "feedback/MessageCreator.h"
#include "feedback/SlapMoneyMessage.h"
#include "heads/Head.h"
#include "heads/HeadRecipe.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"
#include "slappers/SlapperCreator.h"
#include "slappers/SlapperRecipe.h"
#include "support/AllocationCounter.h"
#include "support/SlapCounters.h"

namespace {

constexpr int kHeads = 8;
constexpr int kRing = 8;
constexpr int kTexts = 40;
constexpr float kRadius = 3.0f;
constexpr float kFrame = 1.0f / 120.0f;

using slap_counters::CountContactEnds;
using slap_counters::CountHit;
using slap_counters::g_contactEnds;
using slap_counters::g_hits;

/// The arena and the bookkeeping that keeps a merge running and 40 texts in the air.
struct Arena {
    explicit Arena(Engine& e) : engine(e), scene(e.GetScene()) {
        TemplateLibrary& library = *TemplateLibrary::Instance();
        library.hand = SlapperRecipe::MakeTemplate("hand", SlapperType::Hand, SlapperKind::Hand, {},
                                                   CountContactEnds);
        library.slapMoneyMessage =
            Template("slapMoneyMessage", [](Scene& s, Transform* parent) -> SceneObject& {
                SceneObject& root = s.CreateObject("slapMoneyMessage", parent);
                root.AddComponent<SlapMoneyMessage>().moneyText = &root.AddComponent<Text>();
                return root;
            });
        for (int i = 0; i < kHeads; ++i) {
            const float r = (22.5f + 45.0f * static_cast<float>(i)) * math::kDegToRad;
            SceneObject& slot = scene.CreateObject("slot");
            slot.GetTransform().SetPosition({kRadius * std::sin(r), 0.0f, kRadius * std::cos(r)});
            Head* head = HeadRecipe::MakeTemplate("head", {}).InstantiateAs<Head>(scene);
            head->SetHp(1 << 30);  // never explodes: the arena stays as it is
            head->Prepare(slot.GetTransform());
        }
        SceneObject& rotorObject = scene.CreateObject("rotor");
        rotor = &rotorObject.AddComponent<GameCenter>();
        rotor->slapperParent = &scene.CreateObject("slapperParent", &rotorObject.GetTransform());
        creator = &scene.CreateObject("creator").AddComponent<SlapperCreator>();
        for (int i = 0; i < kRing + 2; ++i) {
            rotor->AddSlapper(creator->CreateSlapper(SlapperType::Hand));
        }
        Head::onGetHit.Subscribe(&CountHit);
    }

    /// Tops up what ended: a new merge, new texts. Returns whether it created anything.
    bool Replenish() {
        bool created = false;
        if (!rotor->merging && rotor->CheckMergability()) {
            // The result is dropped and two fresh hands join, so the ring keeps 8 slappers
            // turning while the next merge takes two of them.
            int32_t index = 0;
            Ref<SceneObject> holder;
            rotor->OnMerge(index, holder, [this] { mergeEnded = true; });
            created = true;
        }
        if (mergeEnded) {
            mergeEnded = false;
            rotor->AddSlapper(creator->CreateSlapper(SlapperType::Hand));
            rotor->AddSlapper(creator->CreateSlapper(SlapperType::Hand));
            created = true;
        }
        const int alive = static_cast<int>(Texts());
        for (int i = alive; i < kTexts; ++i) {
            MessageCreator::Instance()->ShowSlapMoneyMessage(12.5f, {0.0f, 1.0f, 0.0f});
            created = true;
        }
        return created;
    }

    size_t Texts() const { return scene.FindComponentsOfType<SlapMoneyMessage>().size(); }
    /// Tweens running and colliders in the world: a tween that ends or a collider switched on or
    /// off (a slapper's bounce ending, a merge closing colliders) changes what exists.
    size_t Tweens() const {
        return scene.FindComponentsOfType<MotionTween::AnimationTemplate>().size();
    }
    size_t LiveColliders() const {
        size_t live = 0;
        for (const Collider* c : scene.FindComponentsOfType<Collider>()) {
            live += c->IsActiveAndEnabled() ? 1 : 0;
        }
        return live;
    }

    Engine& engine;
    Scene& scene;
    GameCenter* rotor = nullptr;
    SlapperCreator* creator = nullptr;
    bool mergeEnded = false;
};

/// The value below which `share` of the samples lie (nearest rank); 0 for no samples.
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto rank = static_cast<size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                     samples.end());
    return samples[rank];
}

void FullRingFrame(benchmark::State& state) {
    EngineSettings settings;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    Arena arena(engine);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    for (int i = 0; i < 240; ++i) {  // two seconds: everything bounced in and turning
        arena.Replenish();
        engine.Step(kFrame);
    }
    world.ResetStats();

    uint64_t quietFrames = 0;
    uint64_t quietAllocations = 0;
    uint64_t worstQuiet = 0;
    uint64_t frames = 0;
    double stepSeconds = 0.0;  ///< the frames alone, without the bookkeeping around them
    uint64_t endFrames = 0;
    uint64_t endAllocations = 0;
    uint64_t endCount = 0;
    std::vector<double> withStep;     ///< us per frame that ran a physics step
    std::vector<double> withoutStep;  ///< us per frame that ran none
    withStep.reserve(static_cast<size_t>(state.max_iterations));
    withoutStep.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const bool created = arena.Replenish();
        const int hitsBefore = g_hits;
        const int endsBefore = g_contactEnds;
        const size_t textsBefore = arena.Texts();
        const size_t tweensBefore = arena.Tweens();
        const size_t collidersBefore = arena.LiveColliders();
        const uint64_t stepsBefore = world.GetStats().steps;
        const uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const uint64_t allocations = AllocationCount() - before;
        stepSeconds += seconds;
        (world.GetStats().steps != stepsBefore ? withStep : withoutStep).push_back(seconds * 1e6);
        ++frames;
        // A slap makes a text, a merge's end and its effect clone make objects, a text that ends
        // is destroyed, a tween that ends hands over to what follows it, a collider switched on
        // is registered, and a contact's end starts the head's settling routine: those frames
        // may allocate. The others only step what exists.
        const bool changed = created || g_hits != hitsBefore || arena.mergeEnded ||
                             arena.Texts() != textsBefore || arena.Tweens() != tweensBefore ||
                             arena.LiveColliders() != collidersBefore;
        if (!changed && g_contactEnds == endsBefore) {
            ++quietFrames;
            quietAllocations += allocations;
            worstQuiet = std::max(worstQuiet, allocations);
        } else if (!changed) {
            ++endFrames;
            endAllocations += allocations;
            endCount += static_cast<uint64_t>(g_contactEnds - endsBefore);
        }
    }
    const PhysicsWorld::Stats& stats = world.GetStats();
    const double n = static_cast<double>(frames);
    state.counters["frame_us"] = stepSeconds / n * 1e6;
    state.counters["logic_us_per_frame"] = (stepSeconds - stats.totalSeconds) / n * 1e6;
    state.counters["physics_us_per_frame"] = stats.totalSeconds / n * 1e6;
    state.counters["bullet_us_per_frame"] = stats.solverSeconds / n * 1e6;
    state.counters["physics_steps_per_frame"] = static_cast<double>(stats.steps) / n;
    state.counters["step_frame_median_us"] = Percentile(withStep, 0.5);
    state.counters["step_frame_p99_us"] = Percentile(withStep, 0.99);
    state.counters["stepless_frame_median_us"] = Percentile(withoutStep, 0.5);
    state.counters["stepless_frame_p99_us"] = Percentile(withoutStep, 0.99);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames)
                        : 0.0;
    state.counters["max_allocs_quiet_frame"] = static_cast<double>(worstQuiet);
    state.counters["contact_end_frames"] = static_cast<double>(endFrames);
    state.counters["allocs_per_contact_end"] =
        endCount > 0 ? static_cast<double>(endAllocations) / static_cast<double>(endCount) : 0.0;
    state.counters["slaps"] = static_cast<double>(g_hits);
    state.counters["ring"] = static_cast<double>(arena.rotor->Slappers().size());
    Head::onGetHit.Clear();
}
// Enough frames for well over 3000 that create nothing.
BENCHMARK(FullRingFrame)->Iterations(9000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
