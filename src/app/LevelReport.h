#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// One line per finished level for a run without a window, so that a headless game shows how
/// it goes: "level 1 complete at 1:12 of play, money 350".
class LevelReport {
  public:
    /// Called after every frame with the level being played (from 0, as saved), the money and
    /// the seconds of play so far. The line for each level finished since the last call, or
    /// empty; the first call only notes where the run starts.
    std::string Observe(int32_t levelNumber, float money, double seconds);

  private:
    std::optional<int32_t> level_;
};
