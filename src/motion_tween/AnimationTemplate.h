#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <typeinfo>
#include <vector>

#include "motion_tween/MotionKeyframe.h"
#include "motion_tween/TweenAllocator.h"
#include "motion_tween/TweenMemory.h"
#include "platform/scene/Component.h"
#include "platform/scene/Guarded.h"

namespace MotionTween {

/// An end callback of a tween.
using AnimEndDelegate = std::function<void()>;

/// The base of every tween: a component that walks its keyframes in order, following each
/// keyframe's curve in scaled frame time, and hands the subclass every frame the change of the
/// curve's value since the previous frame. It never writes absolute values, so tweens on one
/// property add up. When its plays are used up it runs its end callbacks and removes itself.
/// The engine's TweenPlayback steps it, right after the frame's routines.
class AnimationTemplate : public Component {
  public:
    /// Tweens of every kind are made and freed through TweenMemory.
    static void* operator new(std::size_t bytes) { return TweenMemory::Allocate(bytes); }
    static void operator delete(void* at, std::size_t bytes) noexcept {
        TweenMemory::Release(at, bytes);
    }

    /// Takes the list (shared), then captures the start value.
    void Init(KeyframeList keyframeList);
    /// Appends end callbacks, in the order given; they run once, when the last play ends.
    AnimationTemplate& SetCallback(std::initializer_list<AnimEndDelegate> callbacks);
    AnimationTemplate& SetCallback(AnimEndDelegate callbackToAdd);
    /// An end callback that reaches `receiver`: skipped if the receiver is destroyed first.
    AnimationTemplate& SetCallback(const Lifetime& receiver, AnimEndDelegate callbackToAdd) {
        return SetCallback(AnimEndDelegate(Guarded(receiver, std::move(callbackToAdd))));
    }
    AnimationTemplate& Loop();
    AnimationTemplate& Repeat(int32_t count);
    /// Starts playing; the first frame step runs inside this call.
    AnimationTemplate& Play();
    /// Holds playback after the step already due.
    void Pause();
    void Resume();
    /// Removes the tween at once: no more steps, no end callbacks; the property stays.
    void Stop();

  protected:
    friend class TweenPlayback;

    /// Finds the component acted on and captures the property's start value.
    virtual void SetProps() = 0;
    /// Prepares keyframe `keyframeIndex`: scaledMagnitude = (target - start) / magnitude.
    virtual void SetScale(int32_t keyframeIndex, float magnitude) = 0;
    /// Adds scaledMagnitude x delta to the property.
    virtual void Frame(float delta) = 0;

    void WarnFlatCurve();

    /// The object's transform, kept by Init so that a step need not go through the object.
    Transform& Target() const { return target_ != nullptr ? *target_ : GetTransform(); }

    /// Keyframe `index` as the subclass's own keyframe kind; a keyframe of another kind is a
    /// programming error and throws std::bad_cast.
    template <class K>
    const K& KeyframeAs(int32_t index) const {
        return dynamic_cast<const K&>(*keyframes->at(static_cast<size_t>(index)));
    }

  private:
    /// Its object left the active scene, or it dies: playback ends as a routine would.
    void EndEngineWork() override;

    // The fields in this order: a frame's step reads `wait`, `target_` and the subclass's own
    // fields, which thus share a line or two of memory; what only beginning and ending a play
    // reads comes first.

  public:
    /// Kept beside the tween, as it lives and ends with it.
    std::vector<AnimEndDelegate, TweenAllocator<AnimEndDelegate>> callback;
    KeyframeList keyframes;
    bool loop = false;
    int32_t repeat = 1;

  protected:
    /// What Frame writes (set by SetProps; the transform if not): playback asks memory for it
    /// a few tweens ahead of the step.
    const void* subject_ = nullptr;

  private:
    int32_t playCount_ = 0;  ///< plays in the engine's playback
    uint32_t entry_ = 0;     ///< where the latest of them is, while it plays

  public:
    /// What playback yields between frame steps: nothing (the next frame) or a hold while paused.
    std::optional<WaitWhile> wait;
    bool isPaused = false;

  private:
    Transform* target_ = nullptr;
};

/// (target - start) / magnitude, held finite: a curve whose ends are equal moves nothing.
float ScaledChange(float change, float magnitude);

}  // namespace MotionTween
