#pragma once

namespace physics_detail {

/// Bullet's heap blocks come from free lists by size that keep what Bullet frees for its next
/// request of that size, so a world that has warmed up (each kind of pair has met and parted
/// once) steps without allocating: Bullet's compound collision makes and drops small arrays every
/// time two bodies meet and part. The pool is installed before main and never returns memory.
/// The physics world calls this so that the pool is linked into every program that steps it.
void KeepBulletMemoryPooled();

}  // namespace physics_detail
