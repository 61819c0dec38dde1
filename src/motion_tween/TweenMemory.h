#pragma once

#include <cstddef>

namespace MotionTween {

/// Where tween components live. The game ends and starts tweens all the time; from the general
/// heap each new one lands wherever a freed keyframe, callback or token left room, and the
/// playback's pass, which reads every running tween each frame, walks more pages and misses
/// the cache more. Here each size of tween has blocks of its own, and a freed tween's memory
/// is the next one's of that size. Per thread, as an engine and its tweens live on one thread
/// (the simulator runs engines side by side). Under the address sanitizer it is the plain heap,
/// so that use after free is still caught.
class TweenMemory {
  public:
    static void* Allocate(std::size_t bytes);
    static void Release(void* at, std::size_t bytes) noexcept;
};

}  // namespace MotionTween
