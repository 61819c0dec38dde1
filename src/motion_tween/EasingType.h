/*
 * Numbers the easing kinds. The values matter: the easing code uses them as table indexes and
 * recognises an in-out kind as a multiple of three.
 */
#pragma once

#include <cstdint>

namespace MotionTween {

/// The 31 easing kinds: Linear, then In, Out and InOut of each family.
enum class EasingType : int32_t {
    Linear = 0,
    // From here each family fills three numbers in the order in, out, in-out; a new family must
    // keep that order.
    EaseInSine = 1,
    EaseOutSine = 2,
    EaseInOutSine = 3,
    EaseInQuad = 4,
    EaseOutQuad = 5,
    EaseInOutQuad = 6,
    EaseInCubic = 7,
    EaseOutCubic = 8,
    EaseInOutCubic = 9,
    EaseInQuart = 10,
    EaseOutQuart = 11,
    EaseInOutQuart = 12,
    EaseInQuint = 13,
    EaseOutQuint = 14,
    EaseInOutQuint = 15,
    EaseInExpo = 16,
    EaseOutExpo = 17,
    EaseInOutExpo = 18,
    EaseInCircular = 19,
    EaseOutCircular = 20,
    EaseInOutCircular = 21,
    EaseInBack = 22,
    EaseOutBack = 23,
    EaseInOutBack = 24,
    EaseInElastic = 25,
    EaseOutElastic = 26,
    EaseInOutElastic = 27,
    EaseInBounce = 28,
    EaseOutBounce = 29,
    EaseInOutBounce = 30,
};

}  // namespace MotionTween
