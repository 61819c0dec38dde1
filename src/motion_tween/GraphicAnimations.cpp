/*
 * Tweens the color or only the alpha of a graphic. Each tween captures its start value, gets a
 * scale for each keyframe, and adds scaled curve changes to whatever color the graphic has at that
 * step. The helpers all end in the keyframe-list overload, which attaches the tween to the
 * graphic's object.
 */
#include "motion_tween/GraphicAnimations.h"

namespace MotionTween::GraphicAnimations {

void ColorAnimation::SetProps() {
    graphic = &RequireComponent<Graphic>(Object(), "ColorAnimation", "image or text label");
    // Names the graphic as what Frame writes; otherwise Init would fall back to the transform.
    subject_ = graphic;
    startColor = graphic->GetColor();
}
void ColorAnimation::SetScale(int32_t i, float magnitude) {
    scaledMagnitude = ScaledChangeOf<ColorKeyframe>(keyframes, i, magnitude, startColor);
}
void ColorAnimation::Frame(float delta) {
    // Starts from the present color, not startColor, so changes made by other tweens in the same
    // frame are kept.
    graphic->SetColor(graphic->GetColor() + scaledMagnitude * delta);
}

void FadeAnimation::SetProps() {
    graphic = &RequireComponent<Graphic>(Object(), "FadeAnimation", "image or text label");
    subject_ = graphic;
    startAlpha = graphic->GetColor().a;
}
void FadeAnimation::SetScale(int32_t i, float magnitude) {
    scaledMagnitude = ScaledChangeOf<FadeKeyframe>(keyframes, i, magnitude, startAlpha);
}
void FadeAnimation::Frame(float delta) {
    Color color = graphic->GetColor();
    // Only alpha changes; the other channels are written back as read. From 0.2 to 1 with
    // magnitude 1 the scale is 0.8, so a delta of 0.25 adds 0.2.
    color.a = color.a + scaledMagnitude * delta;
    graphic->SetColor(color);
}

FadeAnimation& GraphicExtension::TweenFade(Graphic& content, float to, EasingType easingType,
                                           float duration) {
    return TweenFade(content, OneKeyframe<FadeKeyframe>(to, easingType, duration));
}
FadeAnimation& GraphicExtension::TweenFade(Graphic& content, float to,
                                           std::shared_ptr<AnimationCurve> curve) {
    return TweenFade(content, OneKeyframe<FadeKeyframe>(to, std::move(curve)));
}
FadeAnimation& GraphicExtension::TweenFade(Graphic& content, KeyframeList keyframes) {
    return AttachTween<FadeAnimation>(content.Object(), std::move(keyframes));
}

ColorAnimation& GraphicExtension::TweenColor(Graphic& content, Color to, EasingType easingType,
                                             float duration) {
    return TweenColor(content, OneKeyframe<ColorKeyframe>(to, easingType, duration));
}
ColorAnimation& GraphicExtension::TweenColor(Graphic& content, Color to,
                                             std::shared_ptr<AnimationCurve> curve) {
    return TweenColor(content, OneKeyframe<ColorKeyframe>(to, std::move(curve)));
}
ColorAnimation& GraphicExtension::TweenColor(Graphic& content, KeyframeList keyframes) {
    return AttachTween<ColorAnimation>(content.Object(), std::move(keyframes));
}

}  // namespace MotionTween::GraphicAnimations
