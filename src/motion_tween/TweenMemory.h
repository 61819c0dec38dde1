#pragma once

#include <cstddef>

namespace MotionTween {

/// Where tween components live. The game ends and starts tweens all the time; from the general
/// heap each new one lands wherever a freed keyframe, callback or token left room, in no order,
/// and the playback's pass over every running tween each frame misses the cache on each. Here
/// tweens are laid out one after another in the order they are made, which is the order their
/// plays join the playback, so the pass reads them mostly forward. A chunk is used again once
/// every tween in it has gone. Per thread, as an engine and its tweens live on one thread (the
/// simulator runs engines side by side): a tween is freed on the thread that made it. Under the
/// address sanitizer it is the plain heap, so that use after free is still caught.
class TweenMemory {
  public:
    static void* Allocate(std::size_t bytes);
    static void Release(void* at, std::size_t bytes) noexcept;
};

}  // namespace MotionTween
