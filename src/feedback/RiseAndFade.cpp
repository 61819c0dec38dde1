/*
 * Starts a rise and a fade of equal length and hangs the end callback on just one of them, so one
 * call does not report its end twice.
 */
#include "feedback/RiseAndFade.h"

#include "motion_tween/GraphicAnimations.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/ui/Graphic.h"

using MotionTween::EasingType;
using MotionTween::GraphicAnimations::GraphicExtension;
using MotionTween::TransformAnimations::TransformExtension;

void RiseAndFade(Transform& moving, Vector3 target, Graphic* fading, EasingType fadeEasing,
                 float duration, std::function<void()> onEnd) {
    auto& rise =
        TransformExtension::TweenPosition(moving, target, EasingType::EaseOutSine, duration);
    rise.Play();
    // Calling an empty std::function throws std::bad_function_call, so the wrapper tests onEnd
    // before running it.
    auto end = [onEnd = std::move(onEnd)] {
        if (onEnd) {
            onEnd();
        }
    };
    if (fading == nullptr) {
        // Nothing to fade: the message still ends when its rise does.
        rise.SetCallback(std::move(end));
        return;
    }
    GraphicExtension::TweenFade(*fading, 0.0f, fadeEasing, duration)
        .SetCallback(std::move(end))
        .Play();
}
