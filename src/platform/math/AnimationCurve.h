#pragma once

#include <cstddef>
#include <vector>

/// One key of an animation curve: a value at a time, with the slopes the curve leaves and
/// enters it with (chosen by the curve).
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A curve through keys, evaluated by cubic Hermite interpolation between neighbouring keys.
/// Keys are added by time and value only; the curve picks smooth tangents itself (the slope
/// between the neighbours; at either end, the slope to the only neighbour), so two keys give a
/// straight line and the curve passes exactly through every key. Outside its keys the curve holds
/// the first or last value.
class AnimationCurve {
  public:
    AnimationCurve() = default;

    /// Inserts a key in time order (after any keys at the same time); returns its index.
    size_t AddKey(float time, float value);
    size_t Length() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    /// Key `index` with its tangents; index must be below Length().
    const CurveKey& Key(size_t index) const;
    const CurveKey& FirstKey() const { return Key(0); }
    const CurveKey& LastKey() const { return Key(keys_.size() - 1); }

    /// The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    void Reserve(size_t count) { keys_.reserve(count); }

  private:
    void UpdateTangents() const;

    mutable std::vector<CurveKey> keys_;
    mutable bool tangentsDirty_ = false;
    /// The segment of the last evaluation: playback walks forward, so it is usually still right.
    mutable size_t lastSegment_ = 0;
};
