/*
 * Moves an image's fill towards each keyframe's target by adding small changes, not by writing
 * absolute values. SetProps comes first, since SetScale measures keyframe 0 from the fill captured
 * there. Frame then adds the scaled change times its delta.
 */
#include "motion_tween/ImageAnimations.h"

namespace MotionTween::ImageAnimations {

void FillAnimation::SetProps() {
    image = &RequireComponent<Image>(Object(), "FillAnimation", "Image");
    subject_ = image;
    startFillAmount = image->FillAmount();
}
void FillAnimation::SetScale(int32_t i, float magnitude) {
    // From 0.2 to 0.8 with a magnitude of 2, this is 0.3 for each unit of delta.
    scaledMagnitude = ScaledChangeOf<FillKeyframe>(keyframes, i, magnitude, startFillAmount);
}
void FillAnimation::Frame(float delta) {
    image->SetFillAmount(image->FillAmount() + scaledMagnitude * delta);
}

FillAnimation& ImageExtension::TweenFillAmount(Image& content, float to, EasingType easingType,
                                               float duration) {
    return TweenFillAmount(content, OneKeyframe<FillKeyframe>(to, easingType, duration));
}
FillAnimation& ImageExtension::TweenFillAmount(Image& content, float to,
                                               std::shared_ptr<AnimationCurve> curve) {
    return TweenFillAmount(content, OneKeyframe<FillKeyframe>(to, std::move(curve)));
}
FillAnimation& ImageExtension::TweenFillAmount(Image& content, KeyframeList keyframes) {
    return AttachTween<FillAnimation>(content.Object(), std::move(keyframes));
}

}  // namespace MotionTween::ImageAnimations
