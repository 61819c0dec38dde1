#pragma once

#include <memory>

#include "motion_tween/EasingType.h"
#include "platform/math/AnimationCurve.h"

/// Easing functions of progress x (0 at the start, 1 at the end; any x is accepted), and the
/// curves sampled from them. All arithmetic is single precision.
namespace MotionTween::Easing {

/// A new curve from 0 to 1 over `duration` seconds: 2 keys for Linear, 51 for the in and out
/// kinds, 101 for the in-out kinds, none for a value outside the enumeration.
std::shared_ptr<AnimationCurve> GetCurve(EasingType easingType, float duration);

float EaseInSine(float x);
float EaseOutSine(float x);
float EaseInOutSine(float x);
float EaseInQuad(float x);
float EaseOutQuad(float x);
float EaseInOutQuad(float x);
float EaseInCubic(float x);
float EaseOutCubic(float x);
float EaseInOutCubic(float x);
float EaseInQuart(float x);
float EaseOutQuart(float x);
float EaseInOutQuart(float x);
float EaseInQuint(float x);
float EaseOutQuint(float x);
float EaseInOutQuint(float x);
float EaseInExpo(float x);
float EaseOutExpo(float x);
float EaseInOutExpo(float x);
float EaseInCircular(float x);
float EaseOutCircular(float x);
float EaseInOutCircular(float x);
float EaseInBack(float x);
float EaseOutBack(float x);
float EaseInOutBack(float x);
float EaseInElastic(float x);
float EaseOutElastic(float x);
float EaseInOutElastic(float x);
float EaseInBounce(float x);
float EaseOutBounce(float x);
float EaseInOutBounce(float x);

}  // namespace MotionTween::Easing
