#pragma once

#include <cstdint>

/// Frame time as the components see it.
struct FrameClock {
    float deltaTime = 0.0f;  ///< scaled duration of this frame, s
    /// Duration of this frame before the time scale, s: the front end's measured frame time
    /// (a stall counts at most 0.1 s), or the fixed 1/60 s of a counted or headless run.
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;  ///< 0 pauses scaled time
    double time = 0.0;       ///< scaled time at this frame, s
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;  ///< frames stepped so far; the first frame is 1
};
