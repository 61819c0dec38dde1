#include "motion_tween/Easing.h"

#include <cmath>

namespace MotionTween::Easing {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kC1 = 1.70158f;
constexpr float kC2 = kC1 * 1.525f;
constexpr float kC3 = kC1 + 1.0f;
// Sets the elastic swing: the sine's argument is 10x times this, so one full swing takes 0.3 of
// the progress.
constexpr float kC4 = (2.0f * kPi) / 3.0f;
// The in-out elastic uses 20x, so its swing takes 4.5 / 20 = 0.225 of the progress.
constexpr float kC5 = (2.0f * kPi) / 4.5f;
// Equals 2.75 squared, so the first bounce parabola reaches exactly 1 at x = 1 / 2.75.
constexpr float kBounceP = 7.5625f;
constexpr float kBounceD = 2.75f;

// A float power worked in double and rounded once to float, so every curve's keys come out to the
// digit.
float Pow(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

using EaseFunction = float (*)(float);

// Relies on the enumeration's numbering: each family takes three numbers and its in-out kind is
// the multiple of three.
bool IsInOut(EasingType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 3 && v <= 30 && v % 3 == 0;
}

EaseFunction FunctionOf(EasingType type) {
    // Indexed by the enumeration's value, so the order here must match it. Entry 0 is null because
    // GetCurve handles Linear before looking here.
    static constexpr EaseFunction kFunctions[] = {
        nullptr,         EaseInSine,        EaseOutSine,      EaseInOutSine, EaseInQuad,
        EaseOutQuad,     EaseInOutQuad,     EaseInCubic,      EaseOutCubic,  EaseInOutCubic,
        EaseInQuart,     EaseOutQuart,      EaseInOutQuart,   EaseInQuint,   EaseOutQuint,
        EaseInOutQuint,  EaseInExpo,        EaseOutExpo,      EaseInOutExpo, EaseInCircular,
        EaseOutCircular, EaseInOutCircular, EaseInBack,       EaseOutBack,   EaseInOutBack,
        EaseInElastic,   EaseOutElastic,    EaseInOutElastic, EaseInBounce,  EaseOutBounce,
        EaseInOutBounce,
    };
    const auto v = static_cast<int32_t>(type);
    return v >= 1 && v <= 30 ? kFunctions[v] : nullptr;
}

}  // namespace

std::shared_ptr<AnimationCurve> GetCurve(EasingType easingType, float duration) {
    auto curve = std::make_shared<AnimationCurve>();
    if (easingType == EasingType::Linear) {
        curve->AddKey(0.0f, 0.0f);
        curve->AddKey(duration, 1.0f);
        return curve;
    }
    const EaseFunction f = FunctionOf(easingType);
    if (f == nullptr) {
        return curve;  // not a kind: an empty curve, which playback reports
    }
    // An in-out kind holds two eases, so it gets twice the samples: 50 intervals for each half.
    const int32_t steps = IsInOut(easingType) ? 100 : 50;
    curve->Reserve(static_cast<size_t>(steps) + 1);
    // The end is included, so x reaches exactly 1 and there is one key more than there are steps.
    // For 50 steps over 2 seconds, key 1 sits at 0.04 s.
    for (int32_t i = 0; i <= steps; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(steps);
        curve->AddKey(x * duration, f(x));
    }
    return curve;
}

float EaseInSine(float x) { return 1.0f - std::cos((x * kPi) / 2.0f); }
float EaseOutSine(float x) { return std::sin((x * kPi) / 2.0f); }
float EaseInOutSine(float x) { return -(std::cos(kPi * x) - 1.0f) / 2.0f; }

float EaseInQuad(float x) { return x * x; }
float EaseOutQuad(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
float EaseInOutQuad(float x) {
    // Both branches give 0.5 at the middle: 2 x 0.25 on the left, 1 - 1 / 2 on the right. The
    // cubic, quartic and quintic forms join the same way.
    return x < 0.5f ? 2.0f * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 2.0f) / 2.0f;
}

float EaseInCubic(float x) { return x * x * x; }
float EaseOutCubic(float x) { return 1.0f - Pow(1.0f - x, 3.0f); }
float EaseInOutCubic(float x) {
    return x < 0.5f ? 4.0f * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 3.0f) / 2.0f;
}

float EaseInQuart(float x) { return x * x * x * x; }
float EaseOutQuart(float x) { return 1.0f - Pow(1.0f - x, 4.0f); }
float EaseInOutQuart(float x) {
    return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 4.0f) / 2.0f;
}

float EaseInQuint(float x) { return x * x * x * x * x; }
float EaseOutQuint(float x) { return 1.0f - Pow(1.0f - x, 5.0f); }
float EaseInOutQuint(float x) {
    return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 5.0f) / 2.0f;
}

// The power alone gives about 0.001 at x = 0, so the start is pinned to 0; EaseOutExpo pins its
// end at 1 for the same reason.
float EaseInExpo(float x) { return x == 0.0f ? 0.0f : Pow(2.0f, 10.0f * x - 10.0f); }
float EaseOutExpo(float x) { return x == 1.0f ? 1.0f : 1.0f - Pow(2.0f, -10.0f * x); }
float EaseInOutExpo(float x) {
    return x < 0.5f ? (1.0f - EaseOutExpo(1.0f - 2.0f * x)) / 2.0f
                    : (1.0f + EaseOutExpo(2.0f * x - 1.0f)) / 2.0f;
}

// Follows a quarter circle: x = 0.6 gives 1 - 0.8 = 0.2.
float EaseInCircular(float x) { return 1.0f - std::sqrt(1.0f - Pow(x, 2.0f)); }
float EaseOutCircular(float x) { return std::sqrt(1.0f - Pow(x - 1.0f, 2.0f)); }
float EaseInOutCircular(float x) {
    return x < 0.5f ? (1.0f - std::sqrt(1.0f - Pow(2.0f * x, 2.0f))) / 2.0f
                    : (std::sqrt(1.0f - Pow(-2.0f * x + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}

// Dips below 0 before rising: x = 0.5 gives about -0.088. EaseOutBack mirrors this and passes 1,
// giving about 1.088 there.
float EaseInBack(float x) { return kC3 * x * x * x - kC1 * x * x; }
float EaseOutBack(float x) { return 1.0f + kC3 * Pow(x - 1.0f, 3.0f) + kC1 * Pow(x - 1.0f, 2.0f); }
float EaseInOutBack(float x) {
    return x < 0.5f
               ? (Pow(2.0f * x, 2.0f) * ((kC2 + 1.0f) * 2.0f * x - kC2)) / 2.0f
               : (Pow(2.0f * x - 2.0f, 2.0f) * ((kC2 + 1.0f) * (x * 2.0f - 2.0f) + kC2) + 2.0f) /
                     2.0f;
}

float EaseInElastic(float x) {
    // The formula leaves about -0.0005 at x = 0, so the ends are returned exactly.
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    return -Pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * kC4);
}
float EaseOutElastic(float x) {
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    return Pow(2.0f, -10.0f * x) * std::sin((x * 10.0f - 0.75f) * kC4) + 1.0f;
}
float EaseInOutElastic(float x) {
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    if (x < 0.5f) {
        return -(Pow(2.0f, 20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * kC5)) / 2.0f;
    }
    return (Pow(2.0f, -20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * kC5)) / 2.0f + 1.0f;
}

// Four parabolas of equal steepness; the last three have their low points at 0.75, 0.9375 and
// 0.984375. For x = 0.5 the second applies: the offset is about -0.045, giving 0.765625.
float EaseOutBounce(float x) {
    if (x < 1.0f / kBounceD) {
        return kBounceP * x * x;
    }
    if (x < 2.0f / kBounceD) {
        x -= 1.5f / kBounceD;
        return kBounceP * x * x + 0.75f;
    }
    // This one threshold is compared in double precision.
    if (static_cast<double>(x) < 2.5 / static_cast<double>(kBounceD)) {
        x -= 2.25f / kBounceD;
        return kBounceP * x * x + 0.9375f;
    }
    x -= 2.625f / kBounceD;
    return kBounceP * x * x + 0.984375f;
}
// The out form turned about the centre, so the small bounces come first.
float EaseInBounce(float x) { return 1.0f - EaseOutBounce(1.0f - x); }
float EaseInOutBounce(float x) {
    return x < 0.5f ? (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f
                    : (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace MotionTween::Easing
