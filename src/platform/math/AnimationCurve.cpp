#include "platform/math/AnimationCurve.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/math/Hermite.h"

size_t AnimationCurve::AddKey(float time, float value) {
    // Finds the first later key: adding time 1 to keys at 0, 1 and 2 returns index 2, and the key
    // at 2 moves to index 3.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& key) { return t < key.time; });
    const auto inserted = keys_.insert(at, CurveKey{time, value, 0.0f, 0.0f});
    tangentsDirty_ = true;
    return static_cast<size_t>(inserted - keys_.begin());
}

const CurveKey& AnimationCurve::Key(size_t index) const {
    WS_ASSERT(index < keys_.size(), "curve key index out of range; check Length() first");
    UpdateTangents();
    return keys_[std::min(index, keys_.size() - 1)];
}

namespace {

float Slope(const CurveKey& a, const CurveKey& b) {
    const float dt = b.time - a.time;
    // Keys at the same time get slope 0 instead of a division by zero.
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

void AnimationCurve::UpdateTangents() const {
    if (!tangentsDirty_) {
        return;
    }
    tangentsDirty_ = false;
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float tangent = 0.0f;
        if (n >= 2) {
            if (i == 0) {
                tangent = Slope(keys_[0], keys_[1]);
            } else if (i == n - 1) {
                tangent = Slope(keys_[n - 2], keys_[n - 1]);
            } else {
                // For keys (0, 0), (1, 2) and (3, 3) the middle slope is (3 - 0) / (3 - 0) = 1.
                tangent = Slope(keys_[i - 1], keys_[i + 1]);
            }
        }
        keys_[i].inTangent = tangent;
        keys_[i].outTangent = tangent;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    UpdateTangents();
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The segment [lo, lo + 1] with keys[lo].time <= time < keys[lo + 1].time.
    size_t lo = lastSegment_;
    if (lo + 1 >= keys_.size() || !(keys_[lo].time <= time && time < keys_[lo + 1].time)) {
        if (lo + 2 < keys_.size() && keys_[lo + 1].time <= time && time < keys_[lo + 2].time) {
            ++lo;
        } else {
            const auto hi =
                std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
            lo = static_cast<size_t>(hi - keys_.begin()) - 1;
        }
        lastSegment_ = lo;
    }
    const CurveKey& a = keys_[lo];
    const CurveKey& b = keys_[lo + 1];
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    return HermiteSegment((time - a.time) / dt, dt, a.value, a.outTangent, b.value, b.inTangent);
}
