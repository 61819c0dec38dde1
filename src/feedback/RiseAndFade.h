#pragma once

#include <functional>

#include "motion_tween/EasingType.h"
#include "platform/math/MathTypes.h"

class Graphic;
class Transform;

/// The way a floating message leaves: `moving` rises to `target` (easing out) while `fading`
/// fades out with `fadeEasing`, both over `duration` s. `onEnd` (may be empty) runs when the fade
/// ends, or when the rise does if there is nothing to fade.
void RiseAndFade(Transform& moving, Vector3 target, Graphic* fading,
                 MotionTween::EasingType fadeEasing, float duration, std::function<void()> onEnd);
