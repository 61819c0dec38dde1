#pragma once

#include <cstdint>
#include <vector>

#include "motion_tween/EasingType.h"

namespace MotionTween {

/// The curve of an easing kind over progress 0 to 1, shared by every keyframe made from that
/// kind: the same keys as Easing::GetCurve(kind, duration) with their times divided by the
/// duration, so a keyframe plays it at (time / duration) with the same values. Immutable once
/// built, and found in constant time (the keys are evenly spaced).
class EasingTable {
  public:
    /// The table of `kind`, built on first use; null for a value outside the enumeration.
    static const EasingTable* Of(EasingType kind);

    /// The curve's value at progress `u`, holding the end values outside [0, 1].
    float Evaluate(float u) const;
    float FirstValue() const { return keys_.front().value; }
    float LastValue() const { return keys_.back().value; }

    explicit EasingTable(EasingType kind);

  private:
    struct Key {
        float time;
        float value;
        float tangent;
    };
    std::vector<Key> keys_;
    int32_t steps_ = 1;
};

}  // namespace MotionTween
