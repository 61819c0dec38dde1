/*
 * Fades a canvas group by adding to its alpha. The helpers turn a target into a one-keyframe list
 * and pass it to the overload that attaches the tween to the group's own object.
 */
#include "motion_tween/CanvasGroupAnimations.h"

namespace MotionTween::CanvasGroupAnimations {

void FadeAnimation::SetProps() {
    canvasGroup = &RequireComponent<CanvasGroup>(Object(), "FadeAnimation", "CanvasGroup");
    subject_ = canvasGroup;
    startAlpha = canvasGroup->Alpha();
}
void FadeAnimation::SetScale(int32_t i, float magnitude) {
    scaledMagnitude = ScaledChangeOf<FadeKeyframe>(keyframes, i, magnitude, startAlpha);
}
void FadeAnimation::Frame(float delta) {
    // Adds to the current alpha, not to startAlpha, so two fades on one group combine. From 1 to 0
    // with magnitude 1 the scale is -1, and a delta of 0.25 lowers alpha by 0.25.
    canvasGroup->SetAlpha(canvasGroup->Alpha() + scaledMagnitude * delta);
}

FadeAnimation& CanvasGroupExtension::TweenFade(CanvasGroup& content, float to,
                                               EasingType easingType, float duration) {
    return TweenFade(content, OneKeyframe<FadeKeyframe>(to, easingType, duration));
}
FadeAnimation& CanvasGroupExtension::TweenFade(CanvasGroup& content, float to,
                                               std::shared_ptr<AnimationCurve> curve) {
    return TweenFade(content, OneKeyframe<FadeKeyframe>(to, std::move(curve)));
}
FadeAnimation& CanvasGroupExtension::TweenFade(CanvasGroup& content, KeyframeList keyframes) {
    return AttachTween<FadeAnimation>(content.Object(), std::move(keyframes));
}

}  // namespace MotionTween::CanvasGroupAnimations
