#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

/// What meets what among the heads and the slappers that hit them. A slapper's trigger volumes
/// only ever look for heads (the arming volume for a head's trigger volume, the swing volume for
/// its solid part), and a head's trigger volume only for those: sparing the world the tests of
/// every other pair (a head's volume around its own skull, a slapper's volume around its own
/// hitter and its neighbours) is most of what its trigger tests cost. Solid parts keep meeting
/// every solid.
namespace arena_collision {

inline constexpr uint32_t kHeadSolid = 1u << 1;
inline constexpr uint32_t kHeadTrigger = 1u << 2;
inline constexpr uint32_t kSlapperTrigger = 1u << 3;

/// A head's solid parts (skull and neck).
inline constexpr CollisionFilter kHeadPart{kHeadSolid, ~0u};
/// A head's trigger volume.
inline constexpr CollisionFilter kHeadVolume{kHeadTrigger, kSlapperTrigger};
/// A slapper's trigger volumes (the arming one and the swing one).
inline constexpr CollisionFilter kSlapperVolume{kSlapperTrigger, kHeadTrigger | kHeadSolid};

}  // namespace arena_collision
