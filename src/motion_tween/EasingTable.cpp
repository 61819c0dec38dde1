/*
 * Samples each easing kind once at a duration of 1, so key times are progress values, and keeps
 * the tables for every keyframe to share.
 */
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
    // Counts intervals, not keys: 51 keys make 50 steps.
    steps_ = static_cast<int32_t>(keys_.size()) - 1;
}

const EasingTable* EasingTable::Of(EasingType kind) {
    // Must cover the enumeration's values, 0 to 30.
    constexpr int32_t kKinds = 31;
    // The first call builds all the tables together; later calls only index them, and the pointers
    // handed out stay valid until the program's static objects are destroyed.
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

}  // namespace MotionTween
