#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// How the 3D scene's resolution follows the frame time: the tuning of RenderScale.
struct RenderScaleSettings {
    float budget = 1.0f / 60.0f;  ///< seconds a frame's work may take
    /// Frames looked at together before a step: enough to ride out one slow frame, few enough
    /// that a crowded host is answered within a tenth of a second.
    int32_t window = 6;
    /// A step down when the window's mean is over the budget by this share (frames are being
    /// missed, not merely close).
    float downMargin = 1.05f;
    /// A step up only when the next scale's frames, costed as the scene's pixels, would still
    /// fit in this share of the budget, so that the scale does not swing between two steps.
    float upMargin = 0.8f;
    /// Frames after a step during which the scale holds, so that a step is judged by frames
    /// drawn at it (and a new offscreen target's first frame does not count).
    int32_t settle = 10;
    /// A step down is kept only when the frames at the new scale take at most this share of
    /// those before it.
    float gainNeeded = 0.9f;
    /// Frames before a step down that did not pay is tried again (the host's load changes),
    /// and for which what was seen at each scale is remembered.
    int32_t retryAfter = 600;
    /// Frames at the start (or after a change of mode) that are not looked at: the first
    /// frames make the texts' textures and the driver's shaders, and say nothing of the rest.
    int32_t warmUp = 50;
};

/// The 3D scene's resolution as a share of the window's sides: fixed, or automatic, stepping
/// down when frames run long (and only where that makes them shorter) and back up when there
/// is room.
class RenderScale {
  public:
    /// The scales the automatic mode moves between, largest first.
    static constexpr std::array<float, 6> kSteps = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};

    /// Automatic, starting at full scale.
    RenderScale() : RenderScale(RenderScaleSettings{}) {}
    explicit RenderScale(RenderScaleSettings settings)
        : settings_(settings), held_(-settings.warmUp) {}

    /// Holds `scale` from now on; 0 (RenderQuality::kAutomatic) returns to automatic.
    void Fix(float scale);
    bool Automatic() const { return fixed_ <= 0.0f; }
    /// The scale to draw the next frame at.
    float Current() const { return Automatic() ? kSteps[step_] : fixed_; }
    /// Takes the time the last frame's work took, in seconds.
    void Observe(float frameSeconds);

  private:
    RenderScaleSettings settings_;
    float fixed_ = 0.0f;
    size_t step_ = 0;
    int32_t held_;          ///< frames since the last step (below 0 while warming up)
    bool judging_ = false;  ///< whether the next window shows what the last step down gained
    size_t from_ = 0;       ///< the step before it
    float before_ = 0.0f;   ///< the mean frame there, in seconds
    int32_t untried_ = 0;   ///< frames until a step down may be tried again
    std::array<float, kSteps.size()> seen_{};  ///< the last mean frame at each step; 0 unknown
    int32_t age_ = 0;                          ///< frames since seen_ was cleared
    int32_t count_ = 0;                        ///< frames in the current window
    float total_ = 0.0f;                       ///< their seconds
};
