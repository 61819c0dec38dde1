#pragma once

#include <cstddef>

#include "motion_tween/TweenMemory.h"

namespace MotionTween {

/// Places what a tween shortcut makes for its tween (the keyframe and its list) in TweenMemory,
/// right before the tween itself, so that beginning and ending the play find them together.
template <class T>
struct TweenAllocator {
    using value_type = T;

    TweenAllocator() = default;
    template <class U>
    TweenAllocator(const TweenAllocator<U>& /*other*/) {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t n) { return static_cast<T*>(TweenMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* at, std::size_t n) noexcept { TweenMemory::Release(at, n * sizeof(T)); }

    template <class U>
    bool operator==(const TweenAllocator<U>& /*other*/) const {
        return true;
    }
};

}  // namespace MotionTween
