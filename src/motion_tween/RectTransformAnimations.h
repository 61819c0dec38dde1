/*
 * Declares tweens for three Vector2 properties of a rect transform, with shortcuts that attach
 * them. The hooks depend on each other in order: SetProps supplies the pointer and start value,
 * SetScale the change per unit of delta, and Frame applies it. The keyframe types differ only by
 * tag, which stops a list made for one property from playing on another.
 */
#pragma once

#include "motion_tween/PropertyAnimation.h"
#include "platform/ui/RectTransform.h"

namespace MotionTween::RectTransformAnimations {

using AnchoredPositionKeyframe = TargetKeyframe<Vector2, struct AnchoredPositionTag>;
using AnchorMinKeyframe = TargetKeyframe<Vector2, struct AnchorMinTag>;
using AnchorMaxKeyframe = TargetKeyframe<Vector2, struct AnchorMaxTag>;

class AnchoredPositionAnimation : public AnimationTemplate {
  public:
    // Taken in SetProps and used as the origin of keyframe 0 alone; a later keyframe starts from
    // the target before it.
    Vector2 startPosition{0.0f};
    // Replaced whenever SetScale runs: the change divided by magnitude, so deltas that sum to
    // magnitude cover the whole leg.
    Vector2 scaledMagnitude{0.0f};
    RectTransform* rectTransform = nullptr;  ///< this object's own; lives as long as the tween

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

class AnchorMinAnimation : public AnimationTemplate {
  public:
    Vector2 startAnchor{0.0f};
    Vector2 scaledMagnitude{0.0f};
    // Null until SetProps runs; Frame uses it without a test.
    RectTransform* rectTransform = nullptr;

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

// Writes the max anchor alone; moving both anchors takes an AnchorMinAnimation as well.
class AnchorMaxAnimation : public AnimationTemplate {
  public:
    Vector2 startAnchor{0.0f};
    Vector2 scaledMagnitude{0.0f};
    RectTransform* rectTransform = nullptr;

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

// A tween returned here is a component on content's own object. A curve or list passed in is
// shared with the caller, not copied.
struct RectTransformExtension {
    static AnchoredPositionAnimation& TweenAnchoredPosition(RectTransform& content, Vector2 to,
                                                            EasingType easingType, float duration);
    static AnchoredPositionAnimation& TweenAnchoredPosition(RectTransform& content, Vector2 to,
                                                            std::shared_ptr<AnimationCurve> curve);
    static AnchoredPositionAnimation& TweenAnchoredPosition(RectTransform& content,
                                                            KeyframeList keyframes);

    static AnchorMinAnimation& TweenAnchorMin(RectTransform& content, Vector2 to,
                                              EasingType easingType, float duration);
    static AnchorMinAnimation& TweenAnchorMin(RectTransform& content, Vector2 to,
                                              std::shared_ptr<AnimationCurve> curve);
    static AnchorMinAnimation& TweenAnchorMin(RectTransform& content, KeyframeList keyframes);

    static AnchorMaxAnimation& TweenAnchorMax(RectTransform& content, Vector2 to,
                                              EasingType easingType, float duration);
    static AnchorMaxAnimation& TweenAnchorMax(RectTransform& content, Vector2 to,
                                              std::shared_ptr<AnimationCurve> curve);
    static AnchorMaxAnimation& TweenAnchorMax(RectTransform& content, KeyframeList keyframes);
};

}  // namespace MotionTween::RectTransformAnimations
