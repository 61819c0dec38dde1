#pragma once

#include "motion_tween/PropertyAnimation.h"
#include "platform/ui/Graphic.h"

namespace MotionTween::GraphicAnimations {

using ColorKeyframe = TargetKeyframe<Color, struct ColorTag>;
/// Ends at an alpha.
using FadeKeyframe = TargetKeyframe<float, struct GraphicFadeTag>;

/// Changes all four channels of a UI element's colour.
class ColorAnimation : public AnimationTemplate {
  public:
    Color startColor{};
    Color scaledMagnitude{0.0f, 0.0f, 0.0f, 0.0f};
    Graphic* graphic = nullptr;  ///< on this tween's own object

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

/// Changes only the alpha of a UI element's colour, so it combines with a colour tween.
class FadeAnimation : public AnimationTemplate {
  public:
    float startAlpha = 0.0f;
    float scaledMagnitude = 0.0f;
    Graphic* graphic = nullptr;

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

struct GraphicExtension {
    static FadeAnimation& TweenFade(Graphic& content, float to, EasingType easingType,
                                    float duration);
    static FadeAnimation& TweenFade(Graphic& content, float to,
                                    std::shared_ptr<AnimationCurve> curve);
    static FadeAnimation& TweenFade(Graphic& content, KeyframeList keyframes);

    static ColorAnimation& TweenColor(Graphic& content, Color to, EasingType easingType,
                                      float duration);
    static ColorAnimation& TweenColor(Graphic& content, Color to,
                                      std::shared_ptr<AnimationCurve> curve);
    static ColorAnimation& TweenColor(Graphic& content, KeyframeList keyframes);
};

}  // namespace MotionTween::GraphicAnimations
