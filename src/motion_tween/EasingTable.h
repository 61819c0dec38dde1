#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "motion_tween/EasingType.h"
#include "platform/math/Hermite.h"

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

// In the header: playback evaluates it once per tween and frame.
inline float EasingTable::Evaluate(float u) const {
    if (u <= keys_.front().time) {
        return keys_.front().value;
    }
    if (u >= keys_.back().time) {
        return keys_.back().value;
    }
    // Key i sits at i / steps (rounded as the curve's own keys are): the guess is at most one off.
    auto lo = std::clamp(static_cast<int32_t>(u * static_cast<float>(steps_)), 0, steps_ - 1);
    if (u < keys_[static_cast<size_t>(lo)].time) {
        --lo;
    } else if (u >= keys_[static_cast<size_t>(lo) + 1].time) {
        ++lo;
    }
    const Key& a = keys_[static_cast<size_t>(lo)];
    const Key& b = keys_[static_cast<size_t>(lo) + 1];
    const float dt = b.time - a.time;
    return HermiteSegment((u - a.time) / dt, dt, a.value, a.tangent, b.value, b.tangent);
}

}  // namespace MotionTween
