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

void AnimationTemplate::WarnFlatCurve() {
    GetEngine().GetLog().Warning("Entity " + Object().Name() +
                                 ": Difference between the ends of the curve is too small, "
                                 "animation may not work properly!");
}

Routine AnimationTemplate::Animate() {
    const KeyframeList list = keyframes;
    const FrameClock& clock = GetEngine().Clock();
    const int32_t count = list ? static_cast<int32_t>(list->size()) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const MotionKeyframe& keyframe = *(*list)[static_cast<size_t>(i)];
        if (keyframe.table != nullptr) {
            // The kind's shared curve, at progress time / duration; it runs from 0 to 1 in
            // value and from 0 to the duration in time, like a curve of the keyframe's own.
            const EasingTable& table = *keyframe.table;
            const float duration = keyframe.tableDuration;
            const float magnitude = table.LastValue() - table.FirstValue();
            if (std::fabs(static_cast<double>(magnitude)) <= 0.01) {
                WarnFlatCurve();
            }
            SetScale(i, magnitude);
            float timer = 0.0f;
            float currentValue = table.FirstValue();
            while (timer < duration) {
                timer = std::min(timer + clock.deltaTime, duration);
                const float v = table.Evaluate(timer / duration);
                Frame(v - currentValue);
                currentValue = v;
                if (wait) {
                    co_await *wait;
                } else {
                    co_await NextFrame{};
                }
            }
            continue;
        }
        const AnimationCurve& curve = *keyframe.curve;
        if (curve.Empty()) {
            GetEngine().GetLog().Warning("Curve empty!");
            co_return;
        }
        float timer = curve.FirstKey().time;
        const float endTime = curve.LastKey().time;
        const float magnitude = curve.LastKey().value - curve.FirstKey().value;
        if (std::fabs(static_cast<double>(magnitude)) <= 0.01) {
            WarnFlatCurve();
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
