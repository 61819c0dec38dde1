#pragma once

#include <cstdint>

/// The game's one seedable random source. The generator (xoshiro128**) and the mapping to
/// ranges are our own, so a seed replays the same run on every platform and compiler.
class Random {
  public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed);
    // Inline: a level draws millions of these while it is dealt.
    uint32_t NextUInt() {
        const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 11);
        return result;
    }
    /// Integer in [min, max); returns min when the range is empty.
    int32_t Range(int32_t min, int32_t max) {
        if (max <= min) {
            return min;
        }
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        // Multiply-shift maps 32 random bits onto the span without a division.
        const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
        return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
    }
    /// Float in [min, max], both ends included.
    float Range(float min, float max);
    /// Float in [0, 1], both ends included.
    float Value();

  private:
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t state_[4] = {};
};
