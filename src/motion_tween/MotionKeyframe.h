#pragma once

#include <memory>
#include <vector>

#include "motion_tween/Easing.h"
#include "platform/math/AnimationCurve.h"

namespace MotionTween {

/// One leg of a tween: the curve it follows (its first key's time is where it starts, its
/// last key's where it ends). Concrete keyframes add their targets.
class MotionKeyframe {
  public:
    /// Keeps `curve` itself, shared with the caller.
    explicit MotionKeyframe(std::shared_ptr<AnimationCurve> keyCurve)
        : curve(std::move(keyCurve)) {}
    MotionKeyframe(EasingType easingType, float duration)
        : curve(Easing::GetCurve(easingType, duration)) {}
    virtual ~MotionKeyframe() = default;

    std::shared_ptr<AnimationCurve> curve;
};

/// A keyframe list, shared (never copied) between whoever built it and the tween playing it.
using KeyframeList = std::shared_ptr<std::vector<std::shared_ptr<MotionKeyframe>>>;

/// A list from keyframes, for building overload-3 tweens in one expression.
template <class... Keyframes>
KeyframeList MakeKeyframes(std::shared_ptr<Keyframes>... keyframes) {
    return std::make_shared<std::vector<std::shared_ptr<MotionKeyframe>>>(
        std::vector<std::shared_ptr<MotionKeyframe>>{std::move(keyframes)...});
}

}  // namespace MotionTween
