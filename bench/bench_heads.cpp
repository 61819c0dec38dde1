// Eight heads being slapped and settling on the real physics world, with forty floating
// messages in flight and eight hands on a turning rotor sweeping through them, one 1/60 s frame
// per iteration on one core. Reports the cost of a frame (all of it: physics steps, routines,
// tweens) and the heap allocations of frames that only step what exists while the slappers move
// (no slap, no message sent or landed, no contact ending, no tween ending): those should
// allocate nothing.
#include <cmath>

#include <benchmark/benchmark.h>

#include "core/PlayerDataManager.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "feedback/HeadExplodeMoneyMessage.h"
#include "feedback/MessageCreator.h"
#include "feedback/SlapMoneyMessage.h"
#include "heads/Head.h"
#include "heads/HeadCollisionHandler.h"
#include "heads/HeadRecipe.h"
#include "motion_tween/AnimationTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "slappers/SlapperCreator.h"
#include "slappers/SlapperRecipe.h"
#include "support/AllocationCounter.h"
#include "support/SlapCounters.h"

namespace {

constexpr int kHeads = 8;
constexpr int kMessages = 40;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRing = 3.0f;
constexpr int kSlappers = 8;

using slap_counters::CountContactEnds;
using slap_counters::CountHit;
using slap_counters::g_contactEnds;
using slap_counters::g_hits;

template <class M>
Template TextMessage(const char* name) {
    return Template(name, [name](Scene& s, Transform* parent) -> SceneObject& {
        SceneObject& o = s.CreateObjectWith<RectTransform>(name, parent);
        auto& text = o.AddComponent<Text>();
        o.AddComponent<M>().moneyText = &text;
        return o;
    });
}

struct Arena {
    Arena() : engine(Settings()) {
        PhysicsWorld::Of(engine);
        Scene& scene = engine.GetScene();
        SceneObject& cameraObject = scene.CreateObject("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 6.0f, -9.0f});
        cameraObject.AddComponent<Camera>();
        scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
        SceneObject& canvas = scene.CreateObjectWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& panel =
            scene.CreateObjectWith<RectTransform>("Messages", &canvas.GetTransform());
        SceneObject& counter =
            scene.CreateObjectWith<RectTransform>("MoneyIndicator", &canvas.GetTransform());
        auto& creator = scene.CreateObject("MessageCreator").AddComponent<MessageCreator>();
        creator.messagesPanel = &panel;
        creator.moneyIndicator = &counter;
        auto& library = scene.CreateObject("TemplateLibrary").AddComponent<TemplateLibrary>();
        library.slapMoneyMessage = TextMessage<SlapMoneyMessage>("SlapMoneyMessage");
        library.headExplodeMoneyMessage =
            TextMessage<HeadExplodeMoneyMessage>("HeadExplodeMoneyMessage");

        const Template recipe = HeadRecipe::MakeTemplate("headTypeA", {});
        for (int i = 0; i < kHeads; ++i) {
            const float radians = (22.5f + 45.0f * static_cast<float>(i)) * 0.017453292f;
            SceneObject& slot = scene.CreateObject("HeadSlot");
            slot.GetTransform().SetPosition(
                {kRing * std::sin(radians), 0.0f, kRing * std::cos(radians)});
            Head& head = *recipe.InstantiateAs<Head>(scene);
            head.SetHp(1000000);
            head.Prepare(slot.GetTransform());
            handlers[i] = head.Object().GetComponentInChildren<HeadCollisionHandler>(true);
        }
        library.hand = SlapperRecipe::MakeTemplate("hand", SlapperType::Hand, SlapperKind::Hand, {},
                                                   CountContactEnds);
        SceneObject& rotorObject = scene.CreateObject("rotor");
        auto& rotor = rotorObject.AddComponent<GameCenter>();
        rotor.slapperParent = &scene.CreateObject("slapperParent", &rotorObject.GetTransform());
        auto& slappers = scene.CreateObject("SlapperCreator").AddComponent<SlapperCreator>();
        for (int i = 0; i < kSlappers; ++i) {
            rotor.AddSlapper(slappers.CreateSlapper(SlapperType::Hand));
        }
        Head::onGetHit.Subscribe(&CountHit);
        for (int f = 0; f < 70; ++f) {  // past the appear spin
            engine.Step(kFrame);
        }
    }

    static EngineSettings Settings() {
        EngineSettings settings;
        settings.echoLevel = LogLevel::Error;
        return settings;
    }

    /// Slaps one head: the contact begins, pushes the part, and ends a few frames later.
    void Slap(int i) {
        HeadCollisionHandler& handler = *handlers[i];
        handler.OnSlappingStart();
        handler.rb->AddVelocityChange({2.0f, 0.0f, 1.0f});
        ending[i] = 6;
    }

    /// One frame of play: a slap every 10 frames round the ring, and slap texts kept at 40.
    void PlayFrame() {
        if (frame % 10 == 0) {
            const int i = (frame / 10) % kHeads;
            Slap(i);
            MessageCreator::Instance()->ShowSlapMoneyMessage(
                12.0f, handlers[i]->rb->GetTransform().Position());
        }
        for (int i = 0; i < kHeads; ++i) {
            if (ending[i] > 0 && --ending[i] == 0) {
                handlers[i]->OnSlappingEnd();
            }
        }
        TopUpMessages();
        engine.Step(kFrame);
        ++frame;
    }

    int InFlight() {
        return static_cast<int>(
            engine.GetScene().FindComponentsOfType<HeadExplodeMoneyMessage>().size() +
            engine.GetScene().FindComponentsOfType<SlapMoneyMessage>().size());
    }
    size_t Tweens() {
        return engine.GetScene().FindComponentsOfType<MotionTween::AnimationTemplate>().size();
    }

    void TopUpMessages() {
        int inFlight = InFlight();
        for (; inFlight < kMessages; ++inFlight) {
            MessageCreator::Instance()->ShowHeadExplodeMoneyMessage(
                100.0f, {0.0f, 1.0f, 0.0f},
                [](float amount) { CurrencyManager::Instance()->AddDirectMoney(amount); });
        }
    }

    Engine engine;
    HeadCollisionHandler* handlers[kHeads] = {};
    int ending[kHeads] = {};
    int frame = 0;
};

void HeadsAndMessagesFrame(benchmark::State& state) {
    Arena arena;
    for (int f = 0; f < 240; ++f) {  // every head slapped at least once, messages cycling
        arena.PlayFrame();
    }
    PhysicsWorld& world = PhysicsWorld::Of(arena.engine);
    world.ResetStats();
    for (auto _ : state) {
        arena.PlayFrame();
    }
    const PhysicsWorld::Stats& stats = world.GetStats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["physics_us_per_frame"] = stats.totalSeconds / frames * 1e6;

    // Frames that create nothing: all eight heads swinging or settling, forty messages in
    // flight, no slap and no new message. The messages in flight are let land first and forty
    // fresh ones sent, so that none ends (and is destroyed) while the frames are counted.
    for (int f = 0; f < 80; ++f) {
        arena.engine.Step(kFrame);
    }
    for (int i = 0; i < kHeads; ++i) {
        arena.Slap(i);
    }
    for (int f = 0; f < 6; ++f) {
        arena.engine.Step(kFrame);
    }
    for (int i = 0; i < kHeads; ++i) {
        arena.handlers[i]->OnSlappingEnd();
    }
    arena.TopUpMessages();
    arena.engine.Step(kFrame);
    state.counters["messages_in_flight"] = arena.InFlight();
    // The rotor goes on turning, so the hands keep sweeping through the heads: only the frames
    // in which nothing came or went count.
    uint64_t idleFrames = 0;
    uint64_t idleAllocations = 0;
    for (int f = 0; f < 600; ++f) {
        const int hits = g_hits;
        const int ends = g_contactEnds;
        const int inFlight = arena.InFlight();
        const size_t tweens = arena.Tweens();
        const uint64_t before = AllocationCount();
        arena.engine.Step(kFrame);
        const uint64_t allocations = AllocationCount() - before;
        if (g_hits == hits && g_contactEnds == ends && arena.InFlight() == inFlight &&
            arena.Tweens() == tweens) {
            ++idleFrames;
            idleAllocations += allocations;
        }
    }
    state.counters["idle_frames"] = static_cast<double>(idleFrames);
    state.counters["allocs_per_idle_frame"] =
        idleFrames > 0 ? static_cast<double>(idleAllocations) / static_cast<double>(idleFrames)
                       : 0.0;
    Head::onGetHit.Clear();
}
BENCHMARK(HeadsAndMessagesFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
