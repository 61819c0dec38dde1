#pragma once

#include <stdexcept>
#include <string>

#include "motion_tween/AnimationTemplate.h"
#include "motion_tween/TweenAllocator.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/SceneObject.h"

namespace MotionTween {

/// A keyframe that ends at `to`. Each property has its own Tag, so that a keyframe of one
/// property cannot be played by another's animation.
template <class Value, class Tag>
class TargetKeyframe : public MotionKeyframe {
  public:
    TargetKeyframe(Value target, std::shared_ptr<AnimationCurve> keyCurve)
        : MotionKeyframe(std::move(keyCurve)), to(target) {}
    TargetKeyframe(Value target, EasingType easingType, float duration)
        : MotionKeyframe(easingType, duration), to(target) {}

    Value to;
};

/// Thrown when a tween's object lacks the component the tween acts on.
class MissingReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline Vector2 ScaledChange(Vector2 change, float magnitude) {
    return {ScaledChange(change.x, magnitude), ScaledChange(change.y, magnitude)};
}
inline Vector3 ScaledChange(Vector3 change, float magnitude) {
    return {ScaledChange(change.x, magnitude), ScaledChange(change.y, magnitude),
            ScaledChange(change.z, magnitude)};
}
inline Color ScaledChange(Color change, float magnitude) {
    return {ScaledChange(change.r, magnitude), ScaledChange(change.g, magnitude),
            ScaledChange(change.b, magnitude), ScaledChange(change.a, magnitude)};
}

/// (to of keyframe i - from) / magnitude, where from is `start` for keyframe 0 and the previous
/// keyframe's target after it.
template <class Keyframe, class Value>
Value ScaledChangeOf(const KeyframeList& keyframes, int32_t i, float magnitude, Value start) {
    auto at = [&keyframes](int32_t index) -> const Keyframe& {
        return dynamic_cast<const Keyframe&>(*keyframes->at(static_cast<size_t>(index)));
    };
    const Value to = at(i).to;
    const Value from = i == 0 ? start : at(i - 1).to;
    return ScaledChange(to - from, magnitude);
}

/// The component of type T on the tween's object, or MissingReference naming what is missing.
template <class T>
T& RequireComponent(const SceneObject& object, const char* animation, const char* component) {
    T* found = object.GetComponent<T>();
    if (found == nullptr) {
        throw MissingReference(std::string(animation) + " on '" + object.Name() + "': no " +
                               component + " on the object");
    }
    return *found;
}

/// A one-keyframe list built from the keyframe's constructor arguments, for a tween about to be
/// attached: both are placed where the tween will be.
template <class Keyframe, class... Args>
KeyframeList OneKeyframe(Args&&... args) {
    using List = KeyframeList::element_type;
    auto list = std::allocate_shared<List>(TweenAllocator<List>{}, List::allocator_type(true));
    list->push_back(
        std::allocate_shared<Keyframe>(TweenAllocator<Keyframe>{}, std::forward<Args>(args)...));
    return list;
}

/// Attaches a new tween of type Animation to `object`, gives it `keyframes` and captures the
/// start value.
template <class Animation>
Animation& AttachTween(SceneObject& object, KeyframeList keyframes) {
    Animation& animation = object.AddComponent<Animation>();
    animation.Init(std::move(keyframes));
    return animation;
}

}  // namespace MotionTween
