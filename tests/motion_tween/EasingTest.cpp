#include <cmath>

#include <gtest/gtest.h>

#include "motion_tween/Easing.h"

namespace {

using MotionTween::EasingType;
namespace Easing = MotionTween::Easing;

// Independent double-precision references for the formulas.
double Reference(EasingType type, double x) {
    const double pi = 3.14159265358979;
    // c3 - c1 is 1, which makes the back formulas end at 1. c4 and c5 set the period of the
    // elastic swings: 10 * x * c4 repeats every 0.3 of x, and 20 * x * c5 every 0.225.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
    // Four parabolas of equal steepness that meet at height 1. p is d squared, so the first
    // reaches p / (d * d) = 1 at t = 1 / d; the second gives 0.5 * 0.5 + 0.75 = 1 at t = 2 / d,
    // and so on up to t = 1.
    auto bounce = [](double t) {
        const double p = 7.5625, d = 2.75;
        if (t < 1 / d) {
            return p * t * t;
        }
        if (t < 2 / d) {
            return p * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
        }
        if (t < 2.5 / d) {
            return p * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
        }
        return p * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
    };
    // The power alone would stop at 1 - 1/1024 for t = 1, so the end is set by hand.
    auto outExpo = [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); };
    switch (type) {
        case EasingType::EaseInSine:
            return 1 - std::cos(x * pi / 2);
        case EasingType::EaseOutSine:
            return std::sin(x * pi / 2);
        case EasingType::EaseInOutSine:
            return -(std::cos(pi * x) - 1) / 2;
        case EasingType::EaseInQuad:
            return x * x;
        case EasingType::EaseOutQuad:
            return 1 - (1 - x) * (1 - x);
        case EasingType::EaseInOutQuad:
            // The second half mirrors the first around the point (0.5, 0.5): x = 0.25 gives 0.125
            // and x = 0.75 gives 0.875.
            return x < 0.5 ? 2 * x * x : 1 - std::pow(2 - 2 * x, 2) / 2;
        case EasingType::EaseInCubic:
            return std::pow(x, 3);
        case EasingType::EaseOutCubic:
            return 1 - std::pow(1 - x, 3);
        case EasingType::EaseInOutCubic:
            return x < 0.5 ? 4 * std::pow(x, 3) : 1 - std::pow(2 - 2 * x, 3) / 2;
        case EasingType::EaseInQuart:
            return std::pow(x, 4);
        case EasingType::EaseOutQuart:
            return 1 - std::pow(1 - x, 4);
        case EasingType::EaseInOutQuart:
            return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(2 - 2 * x, 4) / 2;
        case EasingType::EaseInQuint:
            return std::pow(x, 5);
        case EasingType::EaseOutQuint:
            return 1 - std::pow(1 - x, 5);
        case EasingType::EaseInOutQuint:
            return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(2 - 2 * x, 5) / 2;
        case EasingType::EaseInExpo:
            return x == 0 ? 0 : std::pow(2, 10 * x - 10);
        case EasingType::EaseOutExpo:
            return outExpo(x);
        case EasingType::EaseInOutExpo:
            // Both halves reuse the easing-out form at double speed, the first one turned around.
            // Its exact end at t = 1 therefore gives exactly 0 at x = 0 and exactly 1 at x = 1.
            return x < 0.5 ? (1 - outExpo(1 - 2 * x)) / 2 : (1 + outExpo(2 * x - 1)) / 2;
        case EasingType::EaseInCircular:
            return 1 - std::sqrt(1 - x * x);
        case EasingType::EaseOutCircular:
            return std::sqrt(1 - (x - 1) * (x - 1));
        case EasingType::EaseInOutCircular:
            return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                           : (std::sqrt(1 - std::pow(2 - 2 * x, 2)) + 1) / 2;
        case EasingType::EaseInBack:
            // Negative until x passes c1 / c3, about 0.63, which is the dip below the start that
            // OvershootingKinds measures.
            return c3 * x * x * x - c1 * x * x;
        case EasingType::EaseOutBack:
            return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
        case EasingType::EaseInOutBack:
            return x < 0.5 ? std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2) / 2
                           : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (2 * x - 2) + c2) + 2) / 2;
        case EasingType::EaseInElastic:
            // Without this case the formula would give about -0.0005 at the start, far outside the
            // 2e-6 allowed for a key.
            return x == 0   ? 0
                   : x == 1 ? 1
                            : -std::pow(2, 10 * x - 10) * std::sin((10 * x - 10.75) * c4);
        case EasingType::EaseOutElastic:
            return x == 0   ? 0
                   : x == 1 ? 1
                            : std::pow(2, -10 * x) * std::sin((10 * x - 0.75) * c4) + 1;
        case EasingType::EaseInOutElastic:
            if (x == 0 || x == 1) {
                return x;
            }
            return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                           : std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5) / 2 + 1;
        case EasingType::EaseInBounce:
            // Easing in is easing out run backwards and upside down, so the one helper serves all
            // three bounce kinds.
            return 1 - bounce(1 - x);
        case EasingType::EaseOutBounce:
            return bounce(x);
        case EasingType::EaseInOutBounce:
            return x < 0.5 ? (1 - bounce(1 - 2 * x)) / 2 : (1 + bounce(2 * x - 1)) / 2;
        case EasingType::Linear:
            return x;
    }
    return 0;
}

TEST(Easing, EveryKindHasItsKeyCountAndFollowsItsFunctionAtEveryKey) {
    for (int32_t v = 0; v <= 30; ++v) {
        const auto type = static_cast<EasingType>(v);
        SCOPED_TRACE(v);
        const auto curve = Easing::GetCurve(type, 2.0f);
        // Linear needs two keys. Multiples of 3 have 101, which puts key 50 in the middle where
        // the two halves meet; the others have 51, with key 25 in the middle.
        const size_t expected = v == 0 ? 2 : (v % 3 == 0 ? 101 : 51);
        ASSERT_EQ(curve->Length(), expected);
        EXPECT_EQ(curve->FirstKey().time, 0.0f);
        EXPECT_EQ(curve->LastKey().time, 2.0f);
        EXPECT_NEAR(curve->FirstKey().value, 0.0f, 1e-6f);
        EXPECT_NEAR(curve->LastKey().value, 1.0f, 1e-6f);
        for (size_t i = 0; i < expected; ++i) {
            // Takes x from the key's stored time and not from its index, so rounding of the time
            // does not count as an error in the value. The first and last keys give exactly 0 and
            // 1, which the special cases in Reference compare against.
            const double x = static_cast<double>(curve->Key(i).time) / 2.0;
            EXPECT_NEAR(curve->Key(i).value, Reference(type, x), 2e-6) << "key " << i;
        }
    }
}

TEST(Easing, KeysOfEveryCurve) {
    const auto linear = Easing::GetCurve(EasingType::Linear, 3.0f);
    EXPECT_EQ(linear->Key(0).time, 0.0f);
    EXPECT_EQ(linear->Key(0).value, 0.0f);
    EXPECT_EQ(linear->Key(1).time, 3.0f);
    EXPECT_EQ(linear->Key(1).value, 1.0f);
    EXPECT_FLOAT_EQ(linear->Evaluate(1.5f), 0.5f);  // two keys interpolate as a straight line

    const auto outQuad = Easing::GetCurve(EasingType::EaseOutQuad, 2.0f);
    EXPECT_EQ(outQuad->Key(25).time, 1.0f);
    EXPECT_EQ(outQuad->Key(25).value, 0.75f);

    const auto inOutQuad = Easing::GetCurve(EasingType::EaseInOutQuad, 1.0f);
    EXPECT_EQ(inOutQuad->Key(50).value, 0.5f);  // x = 0.5 takes the second branch

    for (auto type :
         {EasingType::EaseInElastic, EasingType::EaseOutElastic, EasingType::EaseInOutElastic}) {
        const auto curve = Easing::GetCurve(type, 1.0f);
        EXPECT_EQ(curve->FirstKey().value, 0.0f);
        EXPECT_EQ(curve->LastKey().value, 1.0f);
    }
}

TEST(Easing, OvershootingKinds) {
    // Looks at the keys only, not between them, and returns the lowest or highest value, with its
    // time in `at`. The strict comparison keeps the earliest key when several are equal.
    auto extreme = [](EasingType type, bool lowest, float& at) {
        const auto curve = Easing::GetCurve(type, 1.0f);
        float best = curve->Key(0).value;
        at = 0.0f;
        for (size_t i = 0; i < curve->Length(); ++i) {
            const float v = curve->Key(i).value;
            if (lowest ? v < best : v > best) {
                best = v;
                at = curve->Key(i).time;
            }
        }
        return best;
    };
    float at = 0.0f;
    // The lowest point of the formula lies at x = 2 * c1 / (3 * c3), about 0.42, with the value
    // -0.1. The tolerance on the time is just over the 0.02 between two keys.
    EXPECT_NEAR(extreme(EasingType::EaseInBack, true, at), -0.1f, 0.005f);
    EXPECT_NEAR(at, 0.42f, 0.021f);
    // The mirror image of the dip above: 1 + 0.1 at 1 - 0.42.
    EXPECT_NEAR(extreme(EasingType::EaseOutBack, false, at), 1.1f, 0.005f);
    EXPECT_NEAR(at, 0.58f, 0.021f);
    // At x = 0.14 the swing is 2^-1.4, about 0.379, times a sine of about 0.978, which adds 0.37
    // to 1.
    EXPECT_NEAR(extreme(EasingType::EaseOutElastic, false, at), 1.37f, 0.01f);
    EXPECT_NEAR(at, 0.14f, 0.021f);
}

TEST(Easing, OutOfRangeKindGivesNoKeysAndZeroDurationStacksKeysAtZero) {
    EXPECT_EQ(Easing::GetCurve(static_cast<EasingType>(31), 1.0f)->Length(), 0u);
    EXPECT_EQ(Easing::GetCurve(static_cast<EasingType>(-1), 1.0f)->Length(), 0u);
    const auto flat = Easing::GetCurve(EasingType::EaseInQuad, 0.0f);
    // A zero duration drops no keys: all 51 remain, and the last one still holds the end value.
    ASSERT_EQ(flat->Length(), 51u);
    EXPECT_EQ(flat->LastKey().time, 0.0f);
    EXPECT_EQ(flat->LastKey().value, 1.0f);
}

}  // namespace
