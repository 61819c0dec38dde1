#pragma once

#include "motion_tween/PropertyAnimation.h"
#include "platform/ui/Text.h"

namespace MotionTween::TextAnimations {

using FontSizeKeyframe = TargetKeyframe<int32_t, struct FontSizeTag>;

/// Accumulates the size as a float and applies it, truncated, only when the whole number
/// changes (always at the first step, since m_fontSize starts at 0).
class FontSizeAnimation : public AnimationTemplate {
  public:
    int32_t startSize = 0;
    float scaledMagnitude = 0.0f;
    float f_fontSize = 0.0f;  // NOLINT(readability-identifier-naming): the accumulated size
    int32_t m_fontSize = 0;   // NOLINT(readability-identifier-naming): the size last applied
    Text* text = nullptr;     ///< on this tween's own object

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

struct TextExtension {
    static FontSizeAnimation& TweenFontSize(Text& content, int32_t to, EasingType easingType,
                                            float duration);
    static FontSizeAnimation& TweenFontSize(Text& content, int32_t to,
                                            std::shared_ptr<AnimationCurve> curve);
    static FontSizeAnimation& TweenFontSize(Text& content, KeyframeList keyframes);
};

}  // namespace MotionTween::TextAnimations
