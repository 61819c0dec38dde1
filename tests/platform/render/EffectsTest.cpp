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

}  // namespace
