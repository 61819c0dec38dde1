#include "motion_tween/AnimationTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace MotionTween {

float ScaledChange(float change, float magnitude) {
    const float scaled = change / magnitude;
    return std::isfinite(scaled) ? scaled : 0.0f;
}

void AnimationTemplate::Init(KeyframeList keyframeList) {
    keyframes = std::move(keyframeList);
    SetProps();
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
    StartRoutine(AnimationSequence());
    return *this;
}

void AnimationTemplate::Pause() {
    isPaused = true;
    wait = WaitWhile{[this] { return isPaused; }};
}

void AnimationTemplate::Resume() {
    wait.reset();
    isPaused = false;
}

void AnimationTemplate::Stop() {
    StopAllRoutines();
    GetScene().Destroy(*this);
}

Routine AnimationTemplate::AnimationSequence() {
    while (repeat >= 1) {
        repeat = repeat - 1;
        co_await StartRoutine(Animate());
    }
    while (loop) {
        const RoutineHandle play = StartRoutine(Animate());
        const bool endedAtOnce = !play.Running();
        co_await play;
        if (endedAtOnce) {
            // A play that takes no time (no keys, or a zero-length curve) would otherwise
            // loop forever inside one frame.
            co_await NextFrame{};
        }
    }
    // Callbacks may add callbacks; only those present now run.
    const std::vector<AnimEndDelegate> callbacks = callback;
    for (const AnimEndDelegate& c : callbacks) {
        if (c) {
            c();
        }
    }
    GetScene().Destroy(*this);
}

Routine AnimationTemplate::Animate() {
    const KeyframeList list = keyframes;
    const FrameClock& clock = GetEngine().Clock();
    const int32_t count = list ? static_cast<int32_t>(list->size()) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const AnimationCurve& curve = *(*list)[static_cast<size_t>(i)]->curve;
        if (curve.Empty()) {
            GetEngine().GetLog().Warning("Curve empty!");
            co_return;
        }
        float timer = curve.FirstKey().time;
        const float endTime = curve.LastKey().time;
        const float magnitude = curve.LastKey().value - curve.FirstKey().value;
        if (std::fabs(static_cast<double>(magnitude)) <= 0.01) {
            GetEngine().GetLog().Warning(
                "Entity " + Object().Name() +
                ": Difference between the ends of the curve is too small, animation may not "
                "work properly!");
        }
        SetScale(i, magnitude);
        float currentValue = curve.Evaluate(timer);
        while (timer < endTime) {
            timer = std::min(timer + clock.deltaTime, endTime);
            const float v = curve.Evaluate(timer);
            Frame(v - currentValue);
            currentValue = v;
            if (wait) {
                co_await *wait;
            } else {
                co_await NextFrame{};
            }
        }
    }
}

}  // namespace MotionTween
