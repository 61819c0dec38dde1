/*
 * Tweens a text's font size through a float sum of its own. SetProps seeds the sum from the
 * current size, and Frame adds to it the change that SetScale worked out. The text's size is not
 * read back after that, so a size set elsewhere lasts only until the next whole-number change.
 */
#include "motion_tween/TextAnimations.h"

#include <cmath>

namespace MotionTween::TextAnimations {

void FontSizeAnimation::SetProps() {
    text = &RequireComponent<Text>(Object(), "FontSizeAnimation", "Text");
    subject_ = text;
    startSize = text->FontSize();
    f_fontSize = static_cast<float>(startSize);
}
void FontSizeAnimation::SetScale(int32_t i, float magnitude) {
    const int32_t to = KeyframeAs<FontSizeKeyframe>(i).to;
    const int32_t from = i == 0 ? startSize : KeyframeAs<FontSizeKeyframe>(i - 1).to;
    // ScaledChangeOf would return an int32_t here and lose the fraction: 10 to 13 with a magnitude
    // of 2 must give 1.5.
    scaledMagnitude = ScaledChange(static_cast<float>(to - from), magnitude);
}
void FontSizeAnimation::Frame(float delta) {
    f_fontSize = f_fontSize + scaledMagnitude * delta;
    const auto n = static_cast<int32_t>(std::trunc(f_fontSize));
    // Steps of 0.4 from 10 sum to 10.4, 10.8 and 11.2, so the text is set to 10, then left alone,
    // then set to 11.
    if (n != m_fontSize) {
        m_fontSize = n;
        text->SetFontSize(n);
    }
}

FontSizeAnimation& TextExtension::TweenFontSize(Text& content, int32_t to, EasingType easingType,
                                                float duration) {
    return TweenFontSize(content, OneKeyframe<FontSizeKeyframe>(to, easingType, duration));
}
FontSizeAnimation& TextExtension::TweenFontSize(Text& content, int32_t to,
                                                std::shared_ptr<AnimationCurve> curve) {
    return TweenFontSize(content, OneKeyframe<FontSizeKeyframe>(to, std::move(curve)));
}
FontSizeAnimation& TextExtension::TweenFontSize(Text& content, KeyframeList keyframes) {
    return AttachTween<FontSizeAnimation>(content.Object(), std::move(keyframes));
}

}  // namespace MotionTween::TextAnimations
