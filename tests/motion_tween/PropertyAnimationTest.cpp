/*
 * Plays tweens on transforms, rects, images, text and canvas groups and checks the property once
 * enough frames have passed. A test makes its target, attaches a tween through an extension
 * function, plays it and steps the engine. The rule behind the expected numbers is that a tween
 * takes its start value when it is made and then adds its share of the change at each step, so
 * outside writes and other tweens on the same property are kept. The last test covers objects that
 * lack what a tween needs.
 */
#include <gtest/gtest.h>

#include "motion_tween/CanvasGroupAnimations.h"
#include "motion_tween/GraphicAnimations.h"
#include "motion_tween/ImageAnimations.h"
#include "motion_tween/RectTransformAnimations.h"
#include "motion_tween/TextAnimations.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using namespace MotionTween;

class PropertyAnimationTest : public EngineFixture {
  protected:
    // Play uses the last frame's time, so one frame of 0.1 s has to run before a test starts its
    // tween.
    PropertyAnimationTest() { Step(1, 0.1f); }
    SceneObject& object = scene().CreateObject("Thing");
    Transform& transform = object.GetTransform();

    // Each call makes a new object whose transform is a RectTransform, which the cast in the rect
    // test depends on.
    SceneObject& UiObject() { return scene().CreateObjectWith<RectTransform>("Ui"); }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PropertyAnimationTest, PositionTweenAddsItsChangeRatherThanAimingAtItsTarget) {
    auto& tween = TransformAnimations::TransformExtension::TweenPosition(
        transform, {1, 0, 0}, EasingType::EaseInOutSine, 0.5f);
    // Moved after the tween was made but before Play. The change is still (1, 0, 0), so y stays at
    // 5; a tween aiming at its target would bring it back to 0.
    transform.SetPosition({0, 5, 0});
    tween.Play();
    Step(10);
    ExpectNear(transform.Position(), {1, 5, 0});
}

TEST_F(PropertyAnimationTest, TweensOnOneTransformAddUp) {
    using TransformAnimations::TransformExtension;
    // Both capture (1, 1, 1) as their start; each then adds its own change.
    auto& grow =
        TransformExtension::TweenLocalScale(transform, {2, 2, 2}, EasingType::EaseOutBack, 0.5f);
    auto& stretch =
        TransformExtension::TweenLocalScale(transform, {1, 1, 3}, EasingType::EaseInQuad, 0.7f);
    grow.Play();
    stretch.Play();
    Step(10);
    // The start plus both changes: (1, 1, 1) + (1, 1, 1) + (0, 0, 2).
    ExpectNear(transform.LocalScale(), {2, 2, 4});
}

TEST_F(PropertyAnimationTest, RotateTurnsByTheWholeAngle) {
    using TransformAnimations::TransformExtension;
    TransformExtension::TweenRotate(transform, math::kUp, 720.0f, EasingType::EaseInOutQuad, 1.0f)
        .Play();
    Step(12);
    // 720 degrees are two full turns, so the object must face the way it began.
    EXPECT_NEAR(math::Angle(transform.Rotation(), math::kIdentity), 0.0f, 0.1f);

    Transform& spinner = scene().CreateObject("Spinner").GetTransform();
    // Each 0.1 s step turns by 600 degrees, more than a full turn, and none of it may be lost.
    // 6000 is 16 * 360 + 240, hence the 240 below.
    TransformExtension::TweenRotate(spinner, math::kUp, 6000.0f, EasingType::Linear, 1.0f).Play();
    Step(12);
    EXPECT_NEAR(spinner.EulerAngles().y, 240.0f, 0.5f);
}

TEST_F(PropertyAnimationTest, TwoKeyframesChainFromTheFirstTarget) {
    using namespace TransformAnimations;
    auto keyframes = MakeKeyframes(
        std::make_shared<LocalPositionKeyframe>(Vector3{1, 0, 0}, EasingType::Linear, 0.2f),
        std::make_shared<LocalPositionKeyframe>(Vector3{1, 3, 0}, EasingType::EaseOutQuad, 0.2f));
    TransformExtension::TweenLocalPosition(transform, keyframes).Play();
    // Play's own step and this one fill the first 0.2 s. The second keyframe then starts from (1,
    // 0, 0), so its change is (0, 3, 0), played in the next two frames.
    Step(1);
    ExpectNear(transform.LocalPosition(), {1, 0, 0});
    Step(2);
    ExpectNear(transform.LocalPosition(), {1, 3, 0});
}

TEST_F(PropertyAnimationTest, FontSizeIsAppliedTruncatedAndOnlyWhenItChanges) {
    SceneObject& label = UiObject();
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(10);
    // Frames of 0.25 s split the change from 10 to 20 into four steps: 12.5, 15, 17.5 and 20.
    Step(1, 0.25f);
    auto& tween = TextAnimations::TextExtension::TweenFontSize(text, 20, EasingType::Linear, 1.0f);
    tween.Play();
    EXPECT_EQ(text.FontSize(), 12);  // 12.5
    text.SetFontSize(99);            // not overwritten while the whole number stays 12 ...
    Step(1, 0.25f);                  // ... but 15 is a new whole number
    EXPECT_EQ(text.FontSize(), 15);
    text.SetFontSize(99);
    Step(1, 0.25f);
    EXPECT_EQ(text.FontSize(), 17);  // 17.5
    // The tween keeps the size with its fraction and truncates only what it writes to the text.
    // Adding to the truncated size would lose half a point at 12.5 and again at 17.5.
    EXPECT_FLOAT_EQ(tween.f_fontSize, 17.5f);
    Step(1, 0.25f);
    EXPECT_EQ(text.FontSize(), 20);
}

TEST_F(PropertyAnimationTest, FillLosesTheOvershootOfItsCurve) {
    SceneObject& bar = UiObject();
    Image& image = bar.AddComponent<Image>();
    image.SetFillAmount(0.0f);
    // Short frames give 50 steps over the second, fine enough to catch the peak of the curve; the
    // 60 frames below leave some to spare.
    Step(1, 0.02f);
    ImageAnimations::ImageExtension::TweenFillAmount(image, 1.0f, EasingType::EaseOutBack, 1.0f)
        .Play();
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step(1, 0.02f);
        highest = std::max(highest, image.FillAmount());
    }
    EXPECT_EQ(highest, 1.0f);
    // The curve climbs to about 1.1, but the fill amount stops at 1, so the last 0.1 of the climb
    // is lost. The way back from 1.1 to 1 is still taken off in full, which leaves 0.9.
    EXPECT_NEAR(image.FillAmount(), 0.9f, 0.01f);
}

TEST_F(PropertyAnimationTest, ColorChangesEveryChannelAndFadeOnlyAlpha) {
    SceneObject& ui = UiObject();
    Image& image = ui.AddComponent<Image>();
    image.SetColor({0, 0, 0, 1});
    GraphicAnimations::GraphicExtension::TweenColor(image, {1, 0.5f, 0.25f, 1}, EasingType::Linear,
                                                    0.5f)
        .Play();
    // Runs together with the color tween on the same image. That one goes from alpha 1 to alpha 1
    // and adds nothing there, so the fade alone brings alpha down to 0.
    GraphicAnimations::GraphicExtension::TweenFade(image, 0.0f, EasingType::Linear, 0.5f).Play();
    Step(6);
    const Color c = image.GetColor();
    EXPECT_NEAR(c.r, 1.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.0f, 1e-5f);
}

TEST_F(PropertyAnimationTest, RectTransformAndCanvasGroupTweens) {
    SceneObject& ui = UiObject();
    auto& rect = static_cast<RectTransform&>(ui.GetTransform());
    CanvasGroup& group = ui.AddComponent<CanvasGroup>();
    using RectTransformAnimations::RectTransformExtension;
    RectTransformExtension::TweenAnchoredPosition(rect, {100, -50}, EasingType::EaseOutCubic, 0.3f)
        .Play();
    RectTransformExtension::TweenAnchorMin(rect, {0, 0}, EasingType::Linear, 0.3f).Play();
    RectTransformExtension::TweenAnchorMax(rect, {1, 1}, EasingType::Linear, 0.3f).Play();
    CanvasGroupAnimations::CanvasGroupExtension::TweenFade(group, 0.25f, EasingType::Linear, 0.3f)
        .Play();
    // 0.3 s takes three steps, the first of them inside Play, so five frames see all four tweens
    // through to their ends.
    Step(5);
    EXPECT_NEAR(rect.AnchoredPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -50.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchorMin().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rect.AnchorMax().y, 1.0f, 1e-5f);
    EXPECT_NEAR(group.Alpha(), 0.25f, 1e-5f);
}

TEST_F(PropertyAnimationTest, MissingTargetsFailWhenTheTweenIsSetUp) {
    // `object` has a plain transform and no UI components.
    auto list = OneKeyframe<ImageAnimations::FillKeyframe>(1.0f, EasingType::Linear, 1.0f);
    // The object does have a transform, only of the wrong kind, so a cast fails here. In the cases
    // below there is no component to find, which is a different exception. Both come from
    // attaching, before Play and before the kind of keyframe matters, so one list serves all five.
    EXPECT_THROW(AttachTween<RectTransformAnimations::AnchoredPositionAnimation>(object, list),
                 std::bad_cast);
    EXPECT_THROW(AttachTween<ImageAnimations::FillAnimation>(object, list), MissingReference);
    EXPECT_THROW(AttachTween<TextAnimations::FontSizeAnimation>(object, list), MissingReference);
    EXPECT_THROW(AttachTween<CanvasGroupAnimations::FadeAnimation>(object, list), MissingReference);
    EXPECT_THROW(AttachTween<GraphicAnimations::FadeAnimation>(object, list), MissingReference);
}

}  // namespace
