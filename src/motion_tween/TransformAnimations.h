#pragma once

#include "motion_tween/PropertyAnimation.h"
#include "platform/scene/Transform.h"

namespace MotionTween::TransformAnimations {

using LocalPositionKeyframe = TargetKeyframe<Vector3, struct LocalPositionTag>;
using LocalScaleKeyframe = TargetKeyframe<Vector3, struct LocalScaleTag>;
/// Ends at a world position.
using PositionKeyframe = TargetKeyframe<Vector3, struct PositionTag>;

/// A turn of `angle` degrees about `axis` (in the object's own frame).
class RotateKeyframe : public MotionKeyframe {
  public:
    RotateKeyframe(Vector3 turnAxis, float turnAngle, std::shared_ptr<AnimationCurve> keyCurve)
        : MotionKeyframe(std::move(keyCurve)), axis(turnAxis), angle(turnAngle) {}
    RotateKeyframe(Vector3 turnAxis, float turnAngle, EasingType easingType, float duration)
        : MotionKeyframe(easingType, duration), axis(turnAxis), angle(turnAngle) {}

    Vector3 axis;
    float angle;  ///< degrees
};

class LocalPositionAnimation : public AnimationTemplate {
  public:
    Vector3 startPosition{0.0f};
    Vector3 scaledMagnitude{0.0f};

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

class LocalScaleAnimation : public AnimationTemplate {
  public:
    Vector3 startScale{0.0f};
    Vector3 scaledMagnitude{0.0f};

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

class PositionAnimation : public AnimationTemplate {
  public:
    Vector3 startPosition{0.0f};
    Vector3 scaledMagnitude{0.0f};

  protected:
    void SetProps() override;
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;
};

class RotateAnimation : public AnimationTemplate {
  public:
    float scaledMagnitude = 0.0f;
    Vector3 axis{0.0f, 1.0f, 0.0f};

  protected:
    void SetProps() override {}
    void SetScale(int32_t keyframeIndex, float magnitude) override;
    void Frame(float delta) override;

  private:
    // `axis` divided by its length, kept from one step to the next: the turn of every step
    // is about the same axis. `unitAxisOf_` is the axis it was made from.
    Vector3 unitAxisOf_{0.0f};
    Vector3 unitAxis_{0.0f};
    bool turns_ = false;
};

/// Tweens of a transform: each attaches a new animation to the transform's object, ready to
/// play, with one keyframe (from an easing kind or a curve) or the caller's keyframe list.
struct TransformExtension {
    static PositionAnimation& TweenPosition(Transform& content, Vector3 to, EasingType easingType,
                                            float duration);
    static PositionAnimation& TweenPosition(Transform& content, Vector3 to,
                                            std::shared_ptr<AnimationCurve> curve);
    static PositionAnimation& TweenPosition(Transform& content, KeyframeList keyframes);

    static LocalPositionAnimation& TweenLocalPosition(Transform& content, Vector3 to,
                                                      EasingType easingType, float duration);
    static LocalPositionAnimation& TweenLocalPosition(Transform& content, Vector3 to,
                                                      std::shared_ptr<AnimationCurve> curve);
    static LocalPositionAnimation& TweenLocalPosition(Transform& content, KeyframeList keyframes);

    static LocalScaleAnimation& TweenLocalScale(Transform& content, Vector3 to,
                                                EasingType easingType, float duration);
    static LocalScaleAnimation& TweenLocalScale(Transform& content, Vector3 to,
                                                std::shared_ptr<AnimationCurve> curve);
    static LocalScaleAnimation& TweenLocalScale(Transform& content, KeyframeList keyframes);

    static RotateAnimation& TweenRotate(Transform& content, Vector3 axis, float angle,
                                        EasingType easingType, float duration);
    static RotateAnimation& TweenRotate(Transform& content, Vector3 axis, float angle,
                                        std::shared_ptr<AnimationCurve> curve);
    static RotateAnimation& TweenRotate(Transform& content, KeyframeList keyframes);
};

}  // namespace MotionTween::TransformAnimations
