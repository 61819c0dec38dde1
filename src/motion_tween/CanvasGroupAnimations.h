/*
 * Declares the tween that fades a whole canvas group, and the calls that create it from a target
 * with an easing kind, a target with a custom curve, or a full keyframe list.
 */
#pragma once

#include "motion_tween/PropertyAnimation.h"
#include "platform/ui/CanvasGroup.h"

namespace MotionTween::CanvasGroupAnimations {

/// Ends at a group alpha.
using FadeKeyframe = TargetKeyframe<float, struct CanvasGroupFadeTag>;

class FadeAnimation : public AnimationTemplate {
  public:
    float startAlpha = 0.0f;
    // Alpha change per unit of curve change, set anew for each keyframe by SetScale and used by
    // Frame.
    float scaledMagnitude = 0.0f;
    CanvasGroup* canvasGroup = nullptr;  ///< on this tween's own object

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

struct CanvasGroupExtension {
    static FadeAnimation& TweenFade(CanvasGroup& content, float to, EasingType easingType,
                                    float duration);
    static FadeAnimation& TweenFade(CanvasGroup& content, float to,
                                    std::shared_ptr<AnimationCurve> curve);
    static FadeAnimation& TweenFade(CanvasGroup& content, KeyframeList keyframes);
};

}  // namespace MotionTween::CanvasGroupAnimations
