/*
 * Holds the parts of a tween that do not depend on the property: setup, end callbacks, and the
 * controls that start, hold and end it. The stepping itself is done by TweenPlayback, which this
 * code only starts and stops.
 */
#include "motion_tween/AnimationTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "motion_tween/TweenPlayback.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace MotionTween {

float ScaledChange(float change, float magnitude) {
    const float scaled = change / magnitude;
    // A zero magnitude gives infinity or NaN, which would stay in the property once added; 0
    // leaves it unchanged.
    return std::isfinite(scaled) ? scaled : 0.0f;
}

void AnimationTemplate::Init(KeyframeList keyframeList) {
    keyframes = std::move(keyframeList);
    target_ = &GetTransform();
    SetProps();
    // Checked after SetProps, so that the transform is used only when the subclass named nothing
    // else.
    if (subject_ == nullptr) {
        subject_ = target_;
    }
}

AnimationTemplate& AnimationTemplate::SetCallback(
    std::initializer_list<AnimEndDelegate> callbacks) {
    for (const AnimEndDelegate& c : callbacks) {
        callback.push_back(c);
    }
    return *this;
}

AnimationTemplate& AnimationTemplate::SetCallback(AnimEndDelegate callbackToAdd) {
    callback.push_back(std::move(callbackToAdd));
    return *this;
}

AnimationTemplate& AnimationTemplate::Loop() {
    loop = true;
    return *this;
}

AnimationTemplate& AnimationTemplate::Repeat(int32_t count) {
    repeat = count;
    return *this;
}

AnimationTemplate& AnimationTemplate::Play() {
    if (!Object().ActiveInScene() || !IsAlive()) {
        // Nothing would ever step it: an inactive object's work is ended.
        GetEngine().GetLog().Warning("routine not started: object '" + Object().Name() +
                                     "' is inactive");
        return *this;
    }
    TweenPlayback::Of(GetEngine()).Start(*this);
    return *this;
}

void AnimationTemplate::Pause() {
    isPaused = true;
    // The condition reads the flag afresh, so clearing isPaused is enough to end the hold; Resume
    // also drops the hold itself.
    wait = WaitWhile{[this] { return isPaused; }};
}

void AnimationTemplate::Resume() {
    wait.reset();
    isPaused = false;
}

void AnimationTemplate::Stop() {
    // Playback is ended before the component is given up for destruction, so no step can follow.
    StopAllRoutines();
    EndEngineWork();
    GetScene().Destroy(*this);
}

void AnimationTemplate::EndEngineWork() {
    if (playCount_ > 0) {
        TweenPlayback::Of(GetEngine()).StopAll(*this);
    }
}

void AnimationTemplate::WarnFlatCurve() {
    GetEngine().GetLog().Warning("Entity " + Object().Name() +
                                 ": Difference between the ends of the curve is too small, "
                                 "animation may not work properly!");
}

}  // namespace MotionTween
