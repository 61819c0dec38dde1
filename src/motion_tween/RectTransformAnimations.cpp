/*
 * Tweens a rect transform's anchored position and its two anchors by adding changes to the live
 * value. The three tweens run alike: SetProps finds the rect transform and captures the start,
 * SetScale turns one keyframe into a change per unit of delta, and Frame adds that change times
 * delta. The easing and curve shortcuts wrap their target in a one-keyframe list and pass it to
 * the list overload, which attaches the tween.
 */
#include "motion_tween/RectTransformAnimations.h"

namespace MotionTween::RectTransformAnimations {

namespace {
// A rect-transform tween on an object without one is a programming error: std::bad_cast.
RectTransform& RectOf(Component& tween) {
    // The cast is to a reference, so it throws instead of giving null, and SetProps can keep the
    // address without a test.
    return dynamic_cast<RectTransform&>(tween.GetTransform());
}
}  // namespace

void AnchoredPositionAnimation::SetProps() {
    rectTransform = &RectOf(*this);
    startPosition = rectTransform->AnchoredPosition();
}
void AnchoredPositionAnimation::SetScale(int32_t i, float magnitude) {
    // For keyframe 0, going from (10, 0) to (110, 50) with a magnitude of 2 gives (50, 25); a
    // delta of 0.5 then moves the rect by (25, 12.5).
    scaledMagnitude =
        ScaledChangeOf<AnchoredPositionKeyframe>(keyframes, i, magnitude, startPosition);
}
void AnchoredPositionAnimation::Frame(float delta) {
    // Adding to the current position, not to startPosition, keeps what other code or a second
    // tween wrote since the last step.
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() + scaledMagnitude * delta);
}

void AnchorMinAnimation::SetProps() {
    rectTransform = &RectOf(*this);
    startAnchor = rectTransform->AnchorMin();
}
void AnchorMinAnimation::SetScale(int32_t i, float magnitude) {
    // A keyframe that is not an AnchorMinKeyframe makes the cast in ScaledChangeOf throw
    // std::bad_cast, and an index past the end of the list throws std::out_of_range.
    scaledMagnitude = ScaledChangeOf<AnchorMinKeyframe>(keyframes, i, magnitude, startAnchor);
}
void AnchorMinAnimation::Frame(float delta) {
    rectTransform->SetAnchorMin(rectTransform->AnchorMin() + scaledMagnitude * delta);
}

void AnchorMaxAnimation::SetProps() {
    rectTransform = &RectOf(*this);
    startAnchor = rectTransform->AnchorMax();
}
void AnchorMaxAnimation::SetScale(int32_t i, float magnitude) {
    // After keyframe 0 the change is taken between neighbouring targets: (0.5, 0.5) then (1, 1)
    // with a magnitude of 1 gives (0.5, 0.5), wherever the anchor is by then.
    scaledMagnitude = ScaledChangeOf<AnchorMaxKeyframe>(keyframes, i, magnitude, startAnchor);
}
void AnchorMaxAnimation::Frame(float delta) {
    rectTransform->SetAnchorMax(rectTransform->AnchorMax() + scaledMagnitude * delta);
}

AnchoredPositionAnimation& RectTransformExtension::TweenAnchoredPosition(RectTransform& content,
                                                                         Vector2 to,
                                                                         EasingType easingType,
                                                                         float duration) {
    return TweenAnchoredPosition(content,
                                 OneKeyframe<AnchoredPositionKeyframe>(to, easingType, duration));
}
AnchoredPositionAnimation& RectTransformExtension::TweenAnchoredPosition(
    RectTransform& content, Vector2 to, std::shared_ptr<AnimationCurve> curve) {
    return TweenAnchoredPosition(content,
                                 OneKeyframe<AnchoredPositionKeyframe>(to, std::move(curve)));
}
AnchoredPositionAnimation& RectTransformExtension::TweenAnchoredPosition(RectTransform& content,
                                                                         KeyframeList keyframes) {
    // The tween is added to content's object, and SetProps looks the rect transform up again from
    // there.
    return AttachTween<AnchoredPositionAnimation>(content.Object(), std::move(keyframes));
}

AnchorMinAnimation& RectTransformExtension::TweenAnchorMin(RectTransform& content, Vector2 to,
                                                           EasingType easingType, float duration) {
    return TweenAnchorMin(content, OneKeyframe<AnchorMinKeyframe>(to, easingType, duration));
}
AnchorMinAnimation& RectTransformExtension::TweenAnchorMin(RectTransform& content, Vector2 to,
                                                           std::shared_ptr<AnimationCurve> curve) {
    return TweenAnchorMin(content, OneKeyframe<AnchorMinKeyframe>(to, std::move(curve)));
}
AnchorMinAnimation& RectTransformExtension::TweenAnchorMin(RectTransform& content,
                                                           KeyframeList keyframes) {
    return AttachTween<AnchorMinAnimation>(content.Object(), std::move(keyframes));
}

AnchorMaxAnimation& RectTransformExtension::TweenAnchorMax(RectTransform& content, Vector2 to,
                                                           EasingType easingType, float duration) {
    return TweenAnchorMax(content, OneKeyframe<AnchorMaxKeyframe>(to, easingType, duration));
}
AnchorMaxAnimation& RectTransformExtension::TweenAnchorMax(RectTransform& content, Vector2 to,
                                                           std::shared_ptr<AnimationCurve> curve) {
    return TweenAnchorMax(content, OneKeyframe<AnchorMaxKeyframe>(to, std::move(curve)));
}
AnchorMaxAnimation& RectTransformExtension::TweenAnchorMax(RectTransform& content,
                                                           KeyframeList keyframes) {
    return AttachTween<AnchorMaxAnimation>(content.Object(), std::move(keyframes));
}

}  // namespace MotionTween::RectTransformAnimations
