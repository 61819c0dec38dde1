#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "motion_tween/MotionKeyframe.h"
#include "platform/scene/EngineSystem.h"

class Engine;

namespace MotionTween {

class AnimationTemplate;

/// Plays every running tween of an engine from one dense list, stepped once a frame right after
/// the routines, in the order the plays began. A play walks its keyframes as a tween always has
/// (one step per frame in scaled time, a keyframe's end found at the next step), and at its end
/// the tween's sequence goes on at once: the next repeat or loop, or the end callbacks and the
/// tween's removal.
class TweenPlayback final : public EngineSystem {
  public:
    explicit TweenPlayback(Engine& engine) : engine_(engine) {}

    /// The engine's playback, made on first use.
    static TweenPlayback& Of(Engine& engine);

    void BeforeLogic(float /*deltaTime*/) override {}
    void AfterRoutines(float deltaTime) override;

    /// Starts the tween's sequence: its first step (or, if nothing takes time, its end) runs
    /// now. A fault there ends the sequence and reaches the caller.
    void Start(AnimationTemplate& tween);
    /// Ends every play of the tween at once: no more steps, no callbacks.
    void StopAll(AnimationTemplate& tween);

    size_t RunningCount() const { return running_; }

  private:
    enum class State : uint8_t {
        Playing,    ///< inside a keyframe, or between two
        NextFrame,  ///< a loop's play took no time: the next one begins in the next frame
    };
    /// What a frame's pass reads of a play, apart from what begins and ends keyframes and plays
    /// (`Play`, at the same index): the pass walks thousands of these, so they stay small.
    struct Step {
        AnimationTemplate* tween = nullptr;     ///< null once ended; dropped at the end of the pass
        const void* subject = nullptr;          ///< what the tween's steps write
        const EasingTable* table = nullptr;     ///< the keyframe's shared table, or
        const AnimationCurve* curve = nullptr;  ///< its own curve
        uint64_t steppedFrame = 0;              ///< a play steps at most once a frame
        float timer = 0.0f;
        float end = 0.0f;  ///< the keyframe's last time: its duration for a table
        float current = 0.0f;
        State state = State::Playing;
        bool held = false;  ///< paused after its last step
    };
    struct Play {
        KeyframeList list;  ///< the list as the play began with it
        int32_t keyframe = -1;
        int32_t count = 0;     ///< keyframes in the list as the play began
        bool looping = false;  ///< past the repeats
        /// The hold the play began after its last step (a copy of the tween's `wait` then).
        std::function<bool()> heldBy;
    };

    /// Asks for the first lines of what the tween's step writes (its tween asked for before).
    void Prefetch(uint32_t index) const;
    /// One frame step inside the play's keyframe.
    void StepKeyframe(uint32_t index);
    /// The same, in the frame's pass: inline there, with the frame's clock read once for the
    /// whole pass (a tween's Frame could write anywhere, so the clock was read again after each).
    void StepInside(uint32_t index, float deltaTime, uint64_t frame);
    /// Holds the play after its step, as its tween waits.
    void Hold(uint32_t index, const AnimationTemplate& tween);
    void Resume(uint32_t index);
    /// After a play's end or a faulty step: the sequence goes on, then the fault is told.
    void AfterPlay(uint32_t index, AnimationTemplate* tween, std::exception_ptr fault);
    void GoOn(uint32_t index, AnimationTemplate* tween);
    /// The sequence after a play (or at its start): the next play, or the end.
    void NextPlay(uint32_t index);
    /// Begins a play at its first keyframe; false if it ended at once.
    bool BeginPlay(uint32_t index);
    /// Runs a play up to its next step; false once its keyframes are done.
    bool RunPlay(uint32_t index);
    bool BeginKeyframe(uint32_t index);
    void Drop(uint32_t index);
    void Compact();

    Engine& engine_;
    std::vector<Step> steps_;
    std::vector<Play> plays_;
    size_t running_ = 0;
    size_t ended_ = 0;  ///< ended plays still in the list
};

}  // namespace MotionTween
