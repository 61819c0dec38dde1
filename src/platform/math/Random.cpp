#include "platform/math/Random.h"

namespace {

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace

void Random::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (uint32_t& s : state_) {
        s = SplitMix(x);
    }
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

// Unlike the integer form, this can return max, and it uses up a draw even when both ends are
// equal.
float Random::Range(float min, float max) { return min + (max - min) * Value(); }
