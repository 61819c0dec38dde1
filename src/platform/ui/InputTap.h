#pragma once

#include <cstdint>
#include <vector>

struct PointerEvent;

/// Sees the pointer events of each frame just before the input router gets them: a recorder
/// keeps them, a replay puts the recorded ones in their place.
class InputTap {
  public:
    virtual ~InputTap() = default;
    /// `events` are delivered in frame `frame` (the engine's frame count) after this returns.
    virtual void Filter(uint64_t frame, std::vector<PointerEvent>& events) = 0;
};
