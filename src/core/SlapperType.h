#pragma once

#include <cstdint>

/// The slapper ladder; merging two of type t gives one of type t + 1.
enum class SlapperType : int32_t {
    Hand = 0,
    Kick = 1,
    Kick2 = 2,
    Pan = 3,
    Bat = 4,
    Shovel = 5,
    SledgeHammer = 6,
    None = 7,
};
