#pragma once

#include <cstdint>

/// Head kinds in order of toughness.
enum class HeadType : int32_t { A = 0, B, C, D, E, F, G, H, I, J, K };

inline constexpr int32_t kHeadTypeCount = 11;
