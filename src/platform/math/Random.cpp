/*
 * Produces repeatable pseudo-random numbers with xoshiro128**, its four state words filled from
 * one 32-bit seed by SplitMix64. Integer and float draws both advance the state through NextUInt,
 * so the order of calls matters as much as the seed.
 */
#include "platform/math/Random.h"

namespace {

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// k must be from 1 to 31, as shifting by 32 bits is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (uint32_t& s : state_) {
        s = SplitMix(x);
    }
}

uint32_t Random::NextUInt() {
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

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    // max itself is excluded: for 0 to 10 the span is 10, and a draw of 0x80000000 gives offset 5.
    // Subtracting in 64 bits keeps a very wide range from overflowing.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a division.
    const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

// Unlike the integer form, this can return max, and it uses up a draw even when both ends are
// equal.
float Random::Range(float min, float max) { return min + (max - min) * Value(); }
