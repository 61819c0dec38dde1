#include <cstring>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/render/ParticleBurst.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using Effects = EngineFixture;

ParticleBurstSettings Short(bool destroyWhenDone) {
    ParticleBurstSettings s;
    s.count = 12;
    s.lifetime = 0.5f;
    s.destroyWhenDone = destroyWhenDone;
    return s;
}

TEST_F(Effects, ABurstThatEndsItselfDestroysItsObjectWhenThePiecesAreGone) {
    SceneObject& confetti = scene().CreateObject("confetti");
    Ref<SceneObject> handle(confetti);
    auto& burst = confetti.AddComponent<ParticleBurst>(Short(true));
    Step(1, 0.1f);  // plays at its first frame
    ASSERT_EQ(burst.Particles().size(), 12u);
    const Vector3 start = burst.Particles().front().position;
    Step(1, 0.1f);
    EXPECT_NE(burst.Particles().front().position, start);  // the pieces fly
    Step(4, 0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(Effects, ABurstThatStaysCanBeThrownAgain) {
    SceneObject& flash = scene().CreateObject("flash");
    auto& burst = flash.AddComponent<ParticleBurst>(Short(false));
    Step(7, 0.1f);
    EXPECT_TRUE(flash.IsAlive());
    EXPECT_FALSE(burst.IsPlaying());
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), 12u);
}

/// Gameplay that draws from the gameplay stream every frame: a wanderer stepping at random.
struct Wanderer : Component {
    void OnFrame(float) override {
        Random& random = GetEngine().GetRandom();
        GetTransform().SetPosition(GetTransform().Position() +
                                   Vector3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(0, 3)));
    }
};

/// Plays a burst of `confettiCount` pieces every ten frames beside the wanderer, then hashes the
/// gameplay state (the wanderer's position and the next gameplay draw) after 60 frames.
uint64_t GameplayHash(uint32_t seed, int32_t confettiCount) {
    EngineSettings settings;
    settings.seed = seed;
    settings.echoLevel = LogLevel::Error;
    Engine engine(settings);
    SceneObject& wanderer = engine.GetScene().CreateObject("wanderer");
    wanderer.AddComponent<Wanderer>();
    ParticleBurstSettings look = Short(false);
    look.count = confettiCount;
    auto& confetti = engine.GetScene().CreateObject("confetti").AddComponent<ParticleBurst>(look);
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0f / 60.0f);
        if (frame % 10 == 0) {
            confetti.Play();
        }
    }
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](uint32_t bits) { hash = (hash ^ bits) * 1099511628211ull; };
    const Vector3 p = wanderer.GetTransform().Position();
    for (float v : {p.x, p.y, p.z}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    mix(engine.GetRandom().NextUInt());
    return hash;
}

TEST(CosmeticRandom, ConfettiCountLeavesTheGameplayOfASeedUnchanged) {
    const uint64_t base = GameplayHash(7, 12);
    EXPECT_EQ(GameplayHash(7, 12), base);  // one seed replays
    EXPECT_EQ(GameplayHash(7, 40), base);  // more confetti, same game
    EXPECT_EQ(GameplayHash(7, 0), base);
    EXPECT_NE(GameplayHash(8, 12), base);  // the hash does see the gameplay stream
}

TEST(CosmeticRandom, TheCosmeticStreamIsTheSeedsOwnAndNotTheGameplayOne) {
    EngineSettings settings;
    settings.seed = 7;
    Engine a(settings);
    Engine b(settings);
    Engine c(settings);
    const uint32_t first = a.GetCosmeticRandom().NextUInt();
    EXPECT_EQ(b.GetCosmeticRandom().NextUInt(), first);
    EXPECT_NE(c.GetRandom().NextUInt(), first);
}

TEST_F(Effects, ATrailKeepsPointsForItsTimeAndClearsWhenSwitchedOff) {
    SceneObject& tip = scene().CreateObject("tip");
    auto& trail = tip.AddComponent<TrailRenderer>();
    trail.SetTime(0.25f);
    for (int i = 0; i < 5; ++i) {
        tip.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Step(1, 0.1f);
    }
    // Points older than 0.25 s have gone; the newest is where the tip is.
    ASSERT_EQ(trail.PointCount(), 3);
    EXPECT_EQ(trail.PointAt(trail.PointCount() - 1).position, Vector3(4.0f, 0.0f, 0.0f));
    Step(1, 0.1f);  // standing still lays nothing new
    EXPECT_EQ(trail.PointCount(), 2);
    trail.SetEnabled(false);
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST_F(Effects, ATrailStartsAfreshWhereItsTipMovedFasterThanItFollows) {
    SceneObject& tip = scene().CreateObject("tip");
    auto& trail = tip.AddComponent<TrailRenderer>();
    trail.SetTime(1.0f);
    trail.SetMaxSpeed(10.0f);  // 0.5 a frame of 0.05 s
    const auto moveTo = [&](float x, float dt) {
        tip.GetTransform().SetPosition({x, 0.0f, 0.0f});
        Step(1, dt);
    };
    moveTo(0.0f, 0.05f);
    moveTo(0.45f, 0.05f);  // just slower than it follows
    moveTo(0.9f, 0.05f);
    ASSERT_EQ(trail.PointCount(), 3);
    moveTo(1.5f, 0.05f);  // 12 a second: no segment across, the ribbon starts here
    ASSERT_EQ(trail.PointCount(), 1);
    EXPECT_EQ(trail.PointAt(0).position, Vector3(1.5f, 0.0f, 0.0f));
    moveTo(2.0f, 0.05f);
    moveTo(4.0f, 0.2f);  // a long frame covers a long way honestly
    EXPECT_EQ(trail.PointCount(), 3);
    // Every segment left is one the tip could have drawn in its time.
    for (int32_t i = 0; i + 1 < trail.PointCount(); ++i) {
        const float span = glm::distance(trail.PointAt(i).position, trail.PointAt(i + 1).position);
        const auto took = static_cast<float>(trail.PointAt(i + 1).born - trail.PointAt(i).born);
        EXPECT_LE(span, 10.0f * took + 1e-4f) << i;
    }
}

}  // namespace
