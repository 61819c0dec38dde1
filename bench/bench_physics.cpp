// The slapping arena in miniature: 8 heads of three bodies each on joints, and 8 slappers
// carried round through them by a turning rotor, stepped for 10,000 fixed steps. The same arena
// is built a second time straight on Bullet (support/BareBulletArena), and the two are stepped
// in turn, so that the engine's fixed step (pose syncing, joints, trigger tests, contact
// tracking, event delivery) is measured against a plain Bullet program doing the same job in
// the same run, whatever the machine's load.
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/BareBulletArena.h"

namespace {

// The groups the game gives heads and slappers (a head's volume meets only slapper volumes, a
// slapper's volume only heads), as the plain arena has them too.
constexpr uint32_t kHeadSolid = 1u << 1;
constexpr uint32_t kHeadTrigger = 1u << 2;
constexpr uint32_t kSlapperTrigger = 1u << 3;
constexpr CollisionFilter kHeadPart{kHeadSolid, ~0u};
constexpr CollisionFilter kHeadVolume{kHeadTrigger, kSlapperTrigger};
constexpr CollisionFilter kSlapperVolume{kSlapperTrigger, kHeadTrigger | kHeadSolid};

// Builds the heads and slappers as scene objects, turns the slappers' parent once per frame, and
// takes the cost of physics from the world's own statistics. BuildHead and BuildSlapper place
// their objects around the same circle, so the rotor's turning is what brings them together. The
// bare arena gets the same count, radius, step and speed, and its steps are timed here with a
// clock. Both arenas must be stepped equally often, or the figures stop describing the same work.
constexpr int kHeads = 8;
constexpr float kRing = 3.0f;
constexpr float kStep = 0.02f;
constexpr float kRotorDegreesPerSecond = 180.0f;

struct Rotor : Component {
    void OnFrame(float dt) override {
        GetTransform().Rotate({0.0f, 1.0f, 0.0f}, dt * kRotorDegreesPerSecond);
    }
};

/// Counts what it hears, so that delivery does real work.
struct Listener : Component {
    int events = 0;
    void OnTriggerBegin(Collider&) override { ++events; }
    void OnTriggerEnd(Collider&) override { ++events; }
    void OnContactBegin(Collider&) override { ++events; }
    void OnContactEnd(Collider&) override { ++events; }
};

SceneObject& Place(Scene& scene, const char* name, Vector3 position, Transform* parent = nullptr) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

void BuildHead(Scene& scene, Vector3 at) {
    SceneObject& trigger = Place(scene, "headTrigger", at);
    trigger.SetTag("HeadTrigger");
    auto& volume = trigger.AddComponent<SphereCollider>();
    volume.SetRadius(0.9f);
    volume.SetTrigger(true);
    volume.SetFilter(kHeadVolume);

    RigidBodySettings fixed;
    fixed.isKinematic = true;
    SceneObject& neck = Place(scene, "neck", at + Vector3(0.0f, -0.6f, 0.0f));
    auto& neckBox = neck.AddComponent<BoxCollider>();
    neckBox.SetSize({0.3f, 0.3f, 0.3f});
    neckBox.SetFilter(kHeadPart);
    RigidBody& neckBody = neck.AddComponent<RigidBody>(fixed);

    RigidBodySettings part;
    part.drag = 0.5f;
    part.angularDrag = 0.5f;
    SceneObject& face = Place(scene, "face", at);
    face.SetTag("Head");
    auto& faceBall = face.AddComponent<SphereCollider>();
    faceBall.SetRadius(0.35f);
    faceBall.SetFilter(kHeadPart);
    RigidBody& faceBody = face.AddComponent<RigidBody>(part);
    auto& faceJoint = face.AddComponent<CharacterJoint>();
    faceJoint.SetConnectedBody(&neckBody);
    faceJoint.SetAnchor({0.0f, -0.6f, 0.0f});
    face.AddComponent<Listener>();

    SceneObject& hat = Place(scene, "hat", at + Vector3(0.0f, 0.45f, 0.0f));
    auto& brim = hat.AddComponent<CapsuleCollider>();
    brim.SetRadius(0.1f);
    brim.SetHeight(0.6f);
    brim.SetDirection(0);
    brim.SetFilter(kHeadPart);
    hat.AddComponent<RigidBody>(part);
    auto& hatJoint = hat.AddComponent<CharacterJoint>();
    hatJoint.SetConnectedBody(&faceBody);
    hatJoint.SetAnchor({0.0f, -0.1f, 0.0f});
}

void BuildSlapper(Scene& scene, Transform& rotor, float degrees) {
    const float radians = degrees * (glm::pi<float>() / 180.0f);
    SceneObject& slapper = Place(
        scene, "slapper", {kRing * std::sin(radians), 0.0f, kRing * std::cos(radians)}, &rotor);
    slapper.GetTransform().SetRotation(math::AngleAxis(degrees, {0.0f, 1.0f, 0.0f}));
    slapper.AddComponent<BoxCollider>().SetSize({0.5f, 0.4f, 0.15f});
    auto& reach = slapper.AddComponent<BoxCollider>();
    reach.SetSize({0.7f, 0.6f, 0.8f});
    reach.SetTrigger(true);
    reach.SetFilter(kSlapperVolume);
    slapper.AddComponent<Listener>();
}

void PhysicsArena(benchmark::State& state) {
    EngineSettings settings;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    Scene& scene = engine.GetScene();
    for (int i = 0; i < kHeads; ++i) {
        // Heads start halfway between slappers, which stand at multiples of 45 degrees. The 22.5
        // degree gap takes 6.25 steps to close.
        const float radians = (22.5f + 45.0f * i) * (glm::pi<float>() / 180.0f);
        BuildHead(scene, {kRing * std::sin(radians), 0.0f, kRing * std::cos(radians)});
    }
    SceneObject& rotor = scene.CreateObject("rotor");
    rotor.AddComponent<Rotor>();
    for (int i = 0; i < kHeads; ++i) {
        BuildSlapper(scene, rotor.GetTransform(), 45.0f * i);
    }
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    BareBulletArena bare(kHeads, kRing, kStep, kRotorDegreesPerSecond);
    // One step of each arena runs before the statistics are reset, which keeps first-step work out
    // of both totals.
    engine.Step(kStep);
    bare.Step();
    world.ResetStats();
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        engine.Step(kStep);
        // The clock covers the bare step alone, since the engine's share comes from the world's
        // statistics. The benchmark's own time per iteration includes both.
        const auto start = Clock::now();
        bare.Step();
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const PhysicsWorld::Stats& stats = world.GetStats();
    // The bare total is divided by this count too, so it is a true per-step figure only while each
    // engine frame runs exactly one physics step.
    const double steps = static_cast<double>(stats.steps);
    state.counters["us_per_step"] = stats.totalSeconds / steps * 1e6;
    state.counters["inside_bullet_us_per_step"] = stats.solverSeconds / steps * 1e6;
    state.counters["bare_bullet_us_per_step"] = bareSeconds / steps * 1e6;
    // With totals of 12 ms against 10 ms this gives 20; a negative value means the engine's step
    // was the cheaper one.
    state.counters["overhead_vs_bare_pct"] = (stats.totalSeconds / bareSeconds - 1.0) * 100.0;
    state.counters["touching_pairs"] = static_cast<double>(world.PairCount());
    state.counters["bare_touching_pairs"] = static_cast<double>(bare.PairCount());
    // Measured last because it runs the engine further, past the state that the counters above
    // describe.
    state.counters["allocs_per_frame"] = AllocationsPerFrame(engine, 120, kStep);
}
BENCHMARK(PhysicsArena)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
