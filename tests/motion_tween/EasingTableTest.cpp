// Keyframes made from an easing kind play one shared table per kind; these check that they play
// as the curve of their own that such a keyframe used to build.
#include <gtest/gtest.h>

#include "motion_tween/EasingTable.h"
#include "motion_tween/TransformAnimations.h"
#include "support/EngineFixture.h"

namespace {

using namespace MotionTween;
using namespace MotionTween::TransformAnimations;

// The kinds are numbered 0 to 30, so 31 and -1, tried further down, are the nearest values outside
// them.
constexpr int32_t kKinds = 31;

TEST(EasingTable, FollowsTheKindsCurveAtAnyDuration) {
    for (int32_t k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<EasingType>(k);
        const EasingTable* table = EasingTable::Of(kind);
        ASSERT_NE(table, nullptr) << k;
        EXPECT_EQ(table, EasingTable::Of(kind));  // one table per kind
        for (const float duration : {0.4f, 1.0f, 2.5f, 4.0f}) {
            const auto curve = Easing::GetCurve(kind, duration);
            // Goes from 1% before the start to 1% past the end, so the two must also agree outside
            // their keys.
            for (int i = -10; i <= 1010; ++i) {
                const float time = duration * static_cast<float>(i) / 1000.0f;
                // The table takes the time as a share of the duration, the curve takes it in
                // seconds. For 2.5 s and i = 500 that is 0.5 for the table and 1.25 for the curve.
                ASSERT_NEAR(table->Evaluate(time / duration), curve->Evaluate(time), 1e-6)
                    << "kind " << k << ", " << duration << " s, at " << time;
            }
        }
    }
    EXPECT_EQ(EasingTable::Of(static_cast<EasingType>(31)), nullptr);
    EXPECT_EQ(EasingTable::Of(static_cast<EasingType>(-1)), nullptr);
}

class EasingTableTweenTest : public EngineFixture {
  protected:
    EasingTableTweenTest() { Step(1, 1.0f / 60.0f); }

    // Makes a new object on each call, even for a name already used. The tests therefore hold on
    // to the reference and do not look objects up by name.
    Transform& Mover(const char* name) { return scene().CreateObject(name).GetTransform(); }
};

TEST_F(EasingTableTweenTest, ATweenOfAKindMovesFrameByFrameAsWithItsOwnCurve) {
    // Uneven frames, so that steps land anywhere between keys.
    const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.007f, 1.0f / 60.0f, 0.05f};
    for (int32_t k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<EasingType>(k);
        for (const float duration : {0.4f, 1.7f}) {
            SCOPED_TRACE(testing::Message() << "kind " << k << ", " << duration << " s");
            Transform& shared = Mover("shared");
            Transform& own = Mover("own");
            int sharedEnd = -1;
            int ownEnd = -1;
            // Declared before the tweens because both end callbacks capture it by reference and
            // note the frame in which they run.
            int frame = 0;
            TransformExtension::TweenLocalPosition(shared, {2, -1, 0}, kind, duration)
                .SetCallback([&] { sharedEnd = frame; })
                .Play();
            TransformExtension::TweenLocalPosition(own, {2, -1, 0},
                                                   Easing::GetCurve(kind, duration))
                .SetCallback([&] { ownEnd = frame; })
                .Play();
            // Five frames add up to about 0.123 s, so 200 cover some 4.9 s, well past the longest
            // duration of 1.7 s. The loop stops once the tween with its own curve ends; if the
            // shared one ended later, `sharedEnd` would still be -1 and the comparison below would
            // fail.
            for (frame = 1; frame < 200 && ownEnd < 0; ++frame) {
                Step(1, frames[frame % 5]);
                ASSERT_NEAR(shared.LocalPosition().x, own.LocalPosition().x, 1e-5f);
                ASSERT_NEAR(shared.LocalPosition().y, own.LocalPosition().y, 1e-5f);
            }
            EXPECT_EQ(sharedEnd, ownEnd);
            // Fails if the tween never ended (-1) or ended inside Play (0), cases in which the
            // equality above could hold without proving anything.
            EXPECT_GT(ownEnd, 0);
        }
    }
}

TEST_F(EasingTableTweenTest, DurationsOfZeroOrLessPlayAsTheyAlwaysHave) {
    for (const float duration : {0.0f, -0.3f}) {
        SCOPED_TRACE(duration);
        Transform& shared = Mover("shared");
        Transform& own = Mover("own");
        int sharedEnds = 0;
        int ownEnds = 0;
        TransformExtension::TweenLocalPosition(shared, {3, 0, 0}, EasingType::EaseOutQuad, duration)
            .SetCallback([&] { ++sharedEnds; })
            .Play();
        TransformExtension::TweenLocalPosition(own, {3, 0, 0},
                                               Easing::GetCurve(EasingType::EaseOutQuad, duration))
            .SetCallback([&] { ++ownEnds; })
            .Play();
        // Compared before any frame is stepped, since a tween without a positive length may
        // already end inside Play.
        EXPECT_EQ(sharedEnds, ownEnds);
        for (int frame = 0; frame < 8; ++frame) {
            // The test fixes no value of its own: it asks only that both tweens agree, and
            // exactly, in each frame.
            EXPECT_EQ(shared.LocalPosition().x, own.LocalPosition().x);
            Step(1, 0.1f);
            EXPECT_EQ(sharedEnds, ownEnds);
        }
        EXPECT_EQ(shared.Object().GetComponent<AnimationTemplate>(), nullptr);
        EXPECT_EQ(own.Object().GetComponent<AnimationTemplate>(), nullptr);
    }
}

}  // namespace
