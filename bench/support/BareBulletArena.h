#pragma once

#include <cstdint>
#include <memory>

/// The physics benchmark's arena built straight on Bullet, without the engine: the same bodies,
/// shapes, joints and settings as the engine's scene, the slappers moved as kinematic bodies,
/// the same collision groups, and the touching pairs tracked from the contact manifolds. Triggers
/// are bodies without contact response whose pairs are answered by a distance test, as the
/// engine answers them, so that both do the same work. Its step is the yardstick the engine's
/// own step is measured against.
class BareBulletArena {
  public:
    /// `heads` heads on a ring of `ring` metres, stepped `step` seconds at a time, the rotor
    /// turning `degreesPerSecond`.
    BareBulletArena(int heads, float ring, float step, float degreesPerSecond);
    ~BareBulletArena();
    BareBulletArena(const BareBulletArena&) = delete;
    BareBulletArena& operator=(const BareBulletArena&) = delete;

    /// Turns the rotor, moves the slappers, runs one simulation step, reads the dynamic bodies'
    /// poses back and updates the touching pairs with their begin and end events.
    void Step();

    size_t PairCount() const;
    uint64_t Events() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
