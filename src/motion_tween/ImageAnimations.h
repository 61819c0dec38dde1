#pragma once

#include "motion_tween/PropertyAnimation.h"
#include "platform/ui/Image.h"

namespace MotionTween::ImageAnimations {

using FillKeyframe = TargetKeyframe<float, struct FillTag>;

/// The image clamps its fill to 0..1, so an overshooting curve loses what lies beyond.
class FillAnimation : public AnimationTemplate {
  public:
    float startFillAmount = 0.0f;
    float scaledMagnitude = 0.0f;
    Image* image = nullptr;  ///< on this tween's own object

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

struct ImageExtension {
    static FillAnimation& TweenFillAmount(Image& content, float to, EasingType easingType,
                                          float duration);
    static FillAnimation& TweenFillAmount(Image& content, float to,
                                          std::shared_ptr<AnimationCurve> curve);
    static FillAnimation& TweenFillAmount(Image& content, KeyframeList keyframes);
};

}  // namespace MotionTween::ImageAnimations
