#pragma once

#include <chrono>

/// Frame timing shared by the front ends. A stall (a suspended laptop, a debugger) counts as one
/// frame of at most kLongestFrame and the rest of it is dropped, in a measured loop and in a
/// paced one alike: the game never replays a stall.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFrameRate = 60;         ///< frames a second of a paced loop
    static constexpr float kLongestFrame = 0.1f;  ///< s

    explicit FramePacer(Clock::time_point start) : last_(start), next_(start) {}

    /// Seconds since the previous call (or the start), at most kLongestFrame.
    float Measure(Clock::time_point now);
    /// Starts afresh at `now` after a wait (a paused game): the next Measure reads one ordinary
    /// frame plus whatever time has passed since, not the wait.
    void Restart(Clock::time_point now);
    /// When the next frame of a loop held to kFrameRate is due. Behind by more than
    /// kLongestFrame (a stall), it catches up only that much.
    Clock::time_point Next(Clock::time_point now);

  private:
    Clock::time_point last_;
    Clock::time_point next_;
};
