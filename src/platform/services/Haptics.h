#pragma once

#include <cstdint>

class Log;

/// The haptics facility: one medium-strength impact pulse.
class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void ImpactMedium() = 0;
};

/// Logs each pulse at debug level (machines without a rumble device).
class LogHaptics final : public Haptics {
  public:
    explicit LogHaptics(Log& log) : log_(&log) {}
    void ImpactMedium() override;

  private:
    Log* log_;
};

/// Counts pulses, for tests.
class RecordingHaptics final : public Haptics {
  public:
    void ImpactMedium() override { ++pulses; }
    int32_t pulses = 0;
};
