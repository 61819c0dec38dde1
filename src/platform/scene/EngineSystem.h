#pragma once

/// A part of the engine with work of its own in every frame (input, physics). Systems run in
/// the order they were added, after the clock has moved and before any component's first-frame
/// or every-frame call.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// `deltaTime` is the frame's scaled duration in seconds.
    virtual void BeforeLogic(float deltaTime) = 0;
};
