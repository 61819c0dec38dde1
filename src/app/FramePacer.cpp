#include "app/FramePacer.h"

#include <algorithm>

namespace {

using Duration = FramePacer::Clock::duration;

constexpr Duration kPeriod = std::chrono::duration_cast<Duration>(
    std::chrono::duration<double>(1.0 / FramePacer::kFrameRate));
constexpr Duration kLongest =
    std::chrono::duration_cast<Duration>(std::chrono::duration<double>(FramePacer::kLongestFrame));

}  // namespace

float FramePacer::Measure(Clock::time_point now) {
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.0f, kLongestFrame);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    next_ += kPeriod;
    if (now - next_ > kLongest) {
        // With 60 frames a second and a 0.1 s limit, the next frame is due about 0.083 s ago, so
        // six frames fall due by now.
        next_ = now - kLongest + kPeriod;  // kLongest's worth of frames due now, the last one too
    }
    return next_;
}

void FramePacer::Restart(Clock::time_point now) {
    last_ = now - kPeriod;
    next_ = now;
}
