#pragma once

#include <cstdint>

/// A part of the engine with work of its own in every frame (input, physics, tweens) or a device
/// the scene's components share (the sound output). Systems run after the clock has moved and
/// before any component's first-frame or every-frame call, in the order of their phase (input
/// before physics), and in the order they were added within a phase.
class EngineSystem {
  public:
    enum Phase : int32_t { kInput = 0, kPhysics = 10, kLast = 20 };

    virtual ~EngineSystem() = default;
    /// `deltaTime` is the frame's scaled duration in seconds.
    virtual void BeforeLogic(float deltaTime) = 0;
    /// Work that takes the place of routines (tween playback): runs right after the frame's
    /// routine step and before the delayed calls, in the same order of systems.
    virtual void AfterRoutines(float /*deltaTime*/) {}
    /// The game stopped (true) or runs again (false); heard before the components hear it.
    virtual void OnPause(bool /*paused*/) {}
    virtual int32_t FramePhase() const { return kLast; }
};
