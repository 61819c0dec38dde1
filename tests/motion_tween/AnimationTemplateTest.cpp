/*
 * Drives position tweens frame by frame on a small engine and checks where the object stands,
 * which callbacks ran and whether the tween component is still attached. The fixture steps one
 * frame of 0.1 s, Move attaches a tween, and Play takes its first step at once; each later Step
 * call moves it on. A tween that plays through reaches its end value in one frame and runs its
 * callbacks and leaves the object in the next. Further tests cover repeats, stopping, pausing,
 * curves of odd shape and inactive objects.
 */
#include <gtest/gtest.h>

#include "motion_tween/TransformAnimations.h"
#include "support/EngineFixture.h"

namespace {

using namespace MotionTween;
using namespace MotionTween::TransformAnimations;

class AnimationTemplateTest : public EngineFixture {
  protected:
    AnimationTemplateTest() { Step(1, 0.1f); }  // Play outside a frame uses the last frame's time

    // Member initializers run before the constructor body, so the object exists when the first
    // frame is stepped. Keep `transform` below `object`, since it is initialized from it.
    SceneObject& object = scene().CreateObject("Mover");
    Transform& transform = object.GetTransform();
    float X() const { return transform.LocalPosition().x; }
    // `x` is an end position, not a distance: the tween adds the difference between it and the
    // position the object had when the tween was made.
    LocalPositionAnimation& Move(float x, float seconds) {
        return TransformExtension::TweenLocalPosition(transform, {x, 0, 0}, EasingType::Linear,
                                                      seconds);
    }
    // A finished tween takes its component off the object, so a null result means that it is over.
    bool HasTween() const { return object.GetComponent<AnimationTemplate>() != nullptr; }
};

TEST_F(AnimationTemplateTest, StepsOncePerFrameAndLandsExactlyOnTheEnd) {
    std::vector<std::string> ends;
    auto& tween = Move(10.0f, 0.5f);
    tween.SetCallback([&] { ends.push_back("end"); });
    tween.Play();
    EXPECT_NEAR(X(), 2.0f, 1e-5f);  // the first step runs inside Play
    // 10 units in 0.5 s at 0.1 s a frame is 2 a step, so the fifth step, the fourth after Play,
    // lands on 10.
    for (float expected : {4.0f, 6.0f, 8.0f, 10.0f}) {
        Step(1, 0.1f);
        EXPECT_NEAR(X(), expected, 1e-5f);
    }
    EXPECT_TRUE(ends.empty());
    Step(1, 0.1f);  // this resume finds the keyframe done: callbacks, then removal
    EXPECT_EQ(ends, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(HasTween());
    EXPECT_NEAR(X(), 10.0f, 1e-5f);
}

TEST_F(AnimationTemplateTest, EndCallbackOfADestroyedReceiverIsSkipped) {
    SceneObject& listener = scene().CreateObject("Listener");
    std::vector<std::string> ends;
    Move(10.0f, 0.2f)
        .SetCallback(listener, [&] { ends.push_back("listener"); })
        .SetCallback([&] { ends.push_back("plain"); })
        .Play();
    // The listener goes after Play but before the end, which comes in the second frame below. Only
    // the callback tied to it is dropped; the plain one still runs.
    Destroy(listener);
    Step(4);
    EXPECT_EQ(ends, std::vector<std::string>{"plain"});
    EXPECT_FALSE(HasTween());
}

TEST_F(AnimationTemplateTest, LongFramesAreClampedToTheKeyframesEnd) {
    // Makes 0.3 s the last frame time, which Play uses for its first step: 10 * 0.3 / 0.5 = 6. The
    // next step would reach 0.6 s and is cut to 0.5 s, giving 10 and not 12.
    Step(1, 0.3f);
    Move(10.0f, 0.5f).Play();
    EXPECT_NEAR(X(), 6.0f, 1e-5f);
    Step(1, 0.3f);
    EXPECT_NEAR(X(), 10.0f, 1e-5f);
    Step(1, 0.3f);
    EXPECT_FALSE(HasTween());
}

TEST_F(AnimationTemplateTest, RepeatPlaysTheWholeChangeAgain) {
    // Each pass adds the whole change on top of the last one without going back to the start, so
    // three passes of 10 end at 30.
    Move(10.0f, 0.2f).Repeat(3).Play();
    Step(10);
    EXPECT_NEAR(X(), 30.0f, 1e-4f);
    EXPECT_FALSE(HasTween());
}

TEST_F(AnimationTemplateTest, RepeatZeroRunsTheCallbacksInsidePlay) {
    int ends = 0;
    auto& tween = Move(10.0f, 0.5f);
    tween.SetCallback([&] { ++ends; }).Repeat(0).Play();
    EXPECT_EQ(ends, 1);
    // No step is taken at all, so the position can be compared exactly.
    EXPECT_EQ(X(), 0.0f);
    Step();
    EXPECT_FALSE(HasTween());
}

TEST_F(AnimationTemplateTest, LoopNeverEndsAndNeverCallsBack) {
    int ends = 0;
    Move(1.0f, 0.2f).Loop().SetCallback([&] { ++ends; }).Play();
    Step(40);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(HasTween());
    // A step adds 0.5, so 41 steps could give at most 20.5. The loose bound of 15 shows that many
    // passes were played.
    EXPECT_GT(X(), 15.0f);
}

TEST_F(AnimationTemplateTest, CallbacksAddedAfterPlayRunInOrderBeforeRemoval) {
    std::vector<int> order;
    auto& tween = Move(1.0f, 0.2f);
    tween.SetCallback({[&] { order.push_back(1); }, [&] { order.push_back(2); }});
    tween.Play();
    // Added while the tween is already running, yet it still takes its turn after the first two.
    // The check inside it shows that the component is removed after the callbacks, not before
    // them.
    tween.SetCallback([&, this] {
        order.push_back(3);
        EXPECT_TRUE(HasTween());
    });
    Step(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(AnimationTemplateTest, StopLeavesThePropertyAndRunsNoCallback) {
    int ends = 0;
    auto& tween = Move(10.0f, 1.0f);
    tween.SetCallback([&] { ++ends; }).Play();
    Step(2);
    const float stoppedAt = X();
    tween.Stop();
    Step(20);
    // Stopping neither jumps to the end nor goes back: Play's step and two frames leave the object
    // near 3, and it must stay exactly there.
    EXPECT_EQ(X(), stoppedAt);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(HasTween());
}

TEST_F(AnimationTemplateTest, PauseDelaysTheEndByThePausedFrames) {
    auto& tween = Move(10.0f, 0.5f);
    tween.Play();
    Step(1);  // 4
    tween.Pause();
    Step(1);  // the step already due still runs: 6
    const float pausedAt = X();
    EXPECT_NEAR(pausedAt, 6.0f, 1e-5f);
    Step(3);
    EXPECT_EQ(X(), pausedAt);
    tween.Resume();
    // The paused frames used up none of the tween's time, so the two steps still owed after 6 give
    // 8 and 10, and the removal follows one frame later.
    Step(2);
    EXPECT_NEAR(X(), 10.0f, 1e-5f);
    EXPECT_TRUE(HasTween());
    Step(1);
    EXPECT_FALSE(HasTween());
}

/// A tween whose step pauses and then stops it, as a game's own tween kind reacting to its value
/// might.
class SelfStoppingTween : public AnimationTemplate {
  public:
    // Must be set before Play, because Frame writes through it and the first Frame call happens
    // inside Play.
    int* steps = nullptr;
    int stopAtStep = 1;

  protected:
    void SetProps() override {}
    void SetScale(int32_t /*keyframeIndex*/, float /*magnitude*/) override {}
    // Pauses before stopping, so that Stop has to end a tween that is already paused. Any step
    // after that would raise the count past `stopAtStep` and show up in the test.
    void Frame(float /*delta*/) override {
        if (++*steps == stopAtStep) {
            Pause();
            Stop();
        }
    }
};
// An empty type that makes this float keyframe a type of its own, distinct from float keyframes
// with another tag.
struct SelfStoppingTag {};

TEST_F(AnimationTemplateTest, AStepThatPausesAndStopsItsOwnTweenEndsIt) {
    // Stopped in its first step, inside Play, and in a later one, in the frame's pass.
    for (const int stopAtStep : {1, 2}) {
        SCOPED_TRACE(stopAtStep);
        int steps = 0;
        // The keyframe lasts 1 s, or ten steps, so a tween that is gone after three frames can
        // only have been ended by Stop. The second round also needs the first tween gone, since
        // both use the same object.
        auto& tween = AttachTween<SelfStoppingTween>(
            object,
            OneKeyframe<TargetKeyframe<float, SelfStoppingTag>>(1.0f, EasingType::Linear, 1.0f));
        tween.steps = &steps;
        tween.stopAtStep = stopAtStep;
        tween.Play();
        Step(3);
        EXPECT_EQ(steps, stopAtStep);
        EXPECT_FALSE(HasTween());
    }
}

TEST_F(AnimationTemplateTest, CurveTimesDecideTheLengthOfAKeyframe) {
    auto sameTime = std::make_shared<AnimationCurve>();
    // Two keys at the same time give a length of 0, and playing that leaves the position exactly
    // as it was.
    sameTime->AddKey(0.3f, 0.0f);
    sameTime->AddKey(0.3f, 1.0f);
    TransformExtension::TweenLocalPosition(transform, {5, 0, 0}, sameTime).Play();
    EXPECT_EQ(X(), 0.0f);

    auto late = std::make_shared<AnimationCurve>();
    late->AddKey(1.0f, 0.0f);
    late->AddKey(1.4f, 1.0f);
    // The reference turns false once its component is destroyed, so it follows this one tween,
    // whatever else is on the object.
    Ref<AnimationTemplate> tween(
        &TransformExtension::TweenLocalPosition(transform, {4, 0, 0}, late));
    tween->Play();
    Step(3);  // four steps of 0.1 s cover 1.0 .. 1.4
    EXPECT_NEAR(X(), 4.0f, 1e-5f);
    Step(1);
    EXPECT_FALSE(tween);
}

TEST_F(AnimationTemplateTest, ALoopThatTakesNoTimePlaysOncePerFrameInsteadOfFreezing) {
    // A curve without keys takes no time. A loop that replayed it without waiting for a frame
    // would never return from Play.
    auto keyframes = MakeKeyframes(std::make_shared<LocalPositionKeyframe>(
        Vector3{1, 0, 0}, std::make_shared<AnimationCurve>()));
    TransformExtension::TweenLocalPosition(transform, keyframes).Loop().Play();
    std::vector<size_t> reports{engine.GetLog().Texts(LogLevel::Warning).size()};
    for (int frame = 0; frame < 3; ++frame) {
        Step(1, 0.1f);
        reports.push_back(engine.GetLog().Texts(LogLevel::Warning).size());
    }
    // Each play reports its empty curve: the first pass and the loop's first play run inside
    // Play, then the loop plays once a frame.
    EXPECT_EQ(reports, (std::vector<size_t>{2, 3, 4, 5}));
    EXPECT_TRUE(HasTween());
}

TEST_F(AnimationTemplateTest, EmptyCurveIsReportedAndTheSequenceStillEnds) {
    int ends = 0;
    auto keyframes = MakeKeyframes(
        std::make_shared<LocalPositionKeyframe>(Vector3{1, 0, 0},
                                                std::make_shared<AnimationCurve>()),
        std::make_shared<LocalPositionKeyframe>(Vector3{2, 0, 0}, EasingType::Linear, 0.1f));
    TransformExtension::TweenLocalPosition(transform, keyframes)
        .SetCallback([&] { ++ends; })
        .Play();
    // No frame has been stepped yet: the empty curve ends the sequence inside Play, callback
    // included.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(X(), 0.0f);  // the keyframe after the empty one is not played
    EXPECT_EQ(engine.GetLog().Texts(LogLevel::Warning), (std::vector<std::string>{"Curve empty!"}));
}

TEST_F(AnimationTemplateTest, FlatCurveIsReportedWithTheObjectsNameAndStaysFinite) {
    auto flat = std::make_shared<AnimationCurve>();
    // The first and last values are both 0.5, so their difference is 0 and dividing by it would
    // not give a finite position.
    flat->AddKey(0.0f, 0.5f);
    flat->AddKey(0.2f, 0.505f);
    flat->AddKey(0.4f, 0.5f);
    TransformExtension::TweenLocalPosition(transform, {3, 0, 0}, flat).Play();
    Step(5);
    EXPECT_EQ(engine.GetLog().Texts(LogLevel::Warning),
              (std::vector<std::string>{"Entity Mover: Difference between the ends of the curve "
                                        "is too small, animation may not work properly!"}));
    EXPECT_TRUE(std::isfinite(X()));
}

TEST_F(AnimationTemplateTest, KeyframeOfAnotherKindIsATypeFailure) {
    auto keyframes = MakeKeyframes(
        std::make_shared<LocalScaleKeyframe>(Vector3{2, 2, 2}, EasingType::Linear, 1.0f));
    // Attaching accepts the list of scale keyframes; the mismatch shows only when Play casts them.
    auto& tween = TransformExtension::TweenLocalPosition(transform, keyframes);
    EXPECT_THROW(tween.Play(), std::bad_cast);
}

TEST_F(AnimationTemplateTest, ATweenPlayedByAnEndCallbackStepsOnceInThatFrame) {
    // The second tween starts at 2 and adds 10 * 0.1 / 0.5 = 2 a step. A 6 in the middle entry
    // would mean that it was stepped twice in the frame that started it.
    std::vector<float> seen;
    Move(2.0f, 0.2f)
        .SetCallback([&, this] {
            Move(12.0f, 0.5f).Play();  // its first step runs here, the next one a frame later
            seen.push_back(X());
        })
        .Play();
    Step(2);  // 2, then the first tween ends: 2 + 2
    seen.push_back(X());
    Step(1);
    seen.push_back(X());
    EXPECT_NEAR(seen.at(0), 4.0f, 1e-5f);
    EXPECT_NEAR(seen.at(1), 4.0f, 1e-5f);
    EXPECT_NEAR(seen.at(2), 6.0f, 1e-5f);
}

TEST_F(AnimationTemplateTest, AnInactiveObjectEndsItsTweensWithoutCallbacks) {
    int ends = 0;
    Move(10.0f, 0.5f).SetCallback([&] { ++ends; }).Play();
    Step(1);
    object.SetActive(false);
    const float stoppedAt = X();
    // Switching the object on again does not revive the tween, so the ten frames below leave the
    // position unchanged.
    object.SetActive(true);
    Step(10);
    EXPECT_EQ(X(), stoppedAt);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(HasTween());  // ended as its routines would be: the component stays

    Move(1.0f, 0.5f).Play();
    object.SetActive(false);
    // Only this Play happens while the object is inactive, so exactly one warning is expected for
    // the whole test.
    Move(1.0f, 0.5f).Play();
    EXPECT_EQ(engine.GetLog().Texts(LogLevel::Warning),
              std::vector<std::string>{"routine not started: object 'Mover' is inactive"});
}

}  // namespace
