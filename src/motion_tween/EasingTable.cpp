#include "motion_tween/EasingTable.h"

#include <algorithm>
#include <array>
#include <memory>

#include "motion_tween/Easing.h"

namespace MotionTween {

EasingTable::EasingTable(EasingType kind) {
    // The keys come from the curve itself, so that they cannot drift from it.
    const auto curve = Easing::GetCurve(kind, 1.0f);
    keys_.reserve(curve->Length());
    for (size_t i = 0; i < curve->Length(); ++i) {
        const CurveKey& key = curve->Key(i);
        keys_.push_back({key.time, key.value, key.outTangent});
    }
    steps_ = static_cast<int32_t>(keys_.size()) - 1;
}

const EasingTable* EasingTable::Of(EasingType kind) {
    constexpr int32_t kKinds = 31;
    static const std::array<std::unique_ptr<const EasingTable>, kKinds> tables = [] {
        std::array<std::unique_ptr<const EasingTable>, kKinds> built;
        for (int32_t k = 0; k < kKinds; ++k) {
            built[static_cast<size_t>(k)] =
                std::make_unique<const EasingTable>(static_cast<EasingType>(k));
        }
        return built;
    }();
    const auto k = static_cast<int32_t>(kind);
    return k >= 0 && k < kKinds ? tables[static_cast<size_t>(k)].get() : nullptr;
}

float EasingTable::Evaluate(float u) const {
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
    // The cubic Hermite segment of AnimationCurve::Evaluate.
    const float dt = b.time - a.time;
    const float s = (u - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.tangent + h01 * b.value + h11 * dt * b.tangent;
}

}  // namespace MotionTween
