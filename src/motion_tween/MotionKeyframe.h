#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "motion_tween/Easing.h"
#include "motion_tween/EasingTable.h"
#include "motion_tween/TweenMemory.h"
#include "platform/math/AnimationCurve.h"

namespace MotionTween {

/// One leg of a tween: the curve it follows (its first key's time is where it starts, its
/// last key's where it ends). Concrete keyframes add their targets.
class MotionKeyframe {
  public:
    /// Keeps `curve` itself, shared with the caller.
    explicit MotionKeyframe(std::shared_ptr<AnimationCurve> keyCurve)
        : curve(std::move(keyCurve)) {}
    /// Plays the shared table of the easing kind over `duration` seconds. A kind outside the
    /// enumeration, or a duration that is not a positive number, gets a curve of its own from
    /// Easing::GetCurve, which plays as such a curve always has.
    MotionKeyframe(EasingType easingType, float duration) {
        if (std::isfinite(duration) && duration > 0.0f) {
            table = EasingTable::Of(easingType);
        }
        if (table != nullptr) {
            tableDuration = duration;
        } else {
            curve = Easing::GetCurve(easingType, duration);
        }
    }
    virtual ~MotionKeyframe() = default;

    /// The caller's curve, or one of the keyframe's own; null when it plays `table`.
    std::shared_ptr<AnimationCurve> curve;
    /// The easing kind's shared curve over progress 0 to 1, played over `tableDuration` seconds.
    const EasingTable* table = nullptr;
    float tableDuration = 0.0f;
};

/// Where a keyframe list keeps its entries: the heap, or TweenMemory for the list a tween
/// shortcut makes for its tween alone, which ends with the tween. A copy of a list is the
/// caller's own, on the heap.
template <class T>
class KeyframeListAllocator {
  public:
    using value_type = T;

    KeyframeListAllocator() = default;
    explicit KeyframeListAllocator(bool besideTweens) : besideTweens_(besideTweens) {}
    template <class U>
    KeyframeListAllocator(  // NOLINT(google-explicit-constructor): rebinding keeps the place
        const KeyframeListAllocator<U>& other)
        : besideTweens_(other.BesideTweens()) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(besideTweens_ ? TweenMemory::Allocate(bytes)
                                             : ::operator new(bytes));
    }
    void deallocate(T* at, std::size_t n) noexcept {
        if (besideTweens_) {
            TweenMemory::Release(at, n * sizeof(T));
        } else {
            ::operator delete(at);
        }
    }
    KeyframeListAllocator select_on_container_copy_construction() const { return {}; }

    bool BesideTweens() const { return besideTweens_; }
    template <class U>
    bool operator==(const KeyframeListAllocator<U>& other) const {
        return besideTweens_ == other.BesideTweens();
    }

  private:
    bool besideTweens_ = false;
};

/// The keyframes of a list, in play order.
using KeyframeEntries = std::vector<std::shared_ptr<MotionKeyframe>,
                                    KeyframeListAllocator<std::shared_ptr<MotionKeyframe>>>;

/// A keyframe list, shared (never copied) between whoever built it and the tween playing it.
using KeyframeList = std::shared_ptr<KeyframeEntries>;

/// A list from keyframes, for building overload-3 tweens in one expression.
template <class... Keyframes>
KeyframeList MakeKeyframes(std::shared_ptr<Keyframes>... keyframes) {
    return std::make_shared<KeyframeEntries>(KeyframeEntries{std::move(keyframes)...});
}

}  // namespace MotionTween
