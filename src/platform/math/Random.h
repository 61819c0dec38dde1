#pragma once

#include <cstdint>

/// The game's one seedable random source. The generator (xoshiro128**) and the mapping to
/// ranges are our own, so a seed replays the same run on every platform and compiler.
class Random {
  public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt();
    /// Integer in [min, max); returns min when the range is empty.
    int32_t Range(int32_t min, int32_t max);
    /// Float in [min, max], both ends included.
    float Range(float min, float max);
    /// Float in [0, 1], both ends included.
    float Value();

  private:
    uint32_t state_[4] = {};
};
