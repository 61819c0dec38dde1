/*
 * Tweens a transform's world position, local position, local scale and rotation by adding a small
 * change to its current state on each step. The first three capture a start value in SetProps and
 * take the change between targets in SetScale; the rotation needs no start, because its keyframe
 * already holds a change. Frame applies the change times delta, so tweens on the same transform
 * combine instead of overwriting each other. The shortcuts end in the list overload, which
 * attaches the tween to the transform's object.
 */
#include "motion_tween/TransformAnimations.h"

#include "platform/math/Math.h"

namespace MotionTween::TransformAnimations {

void LocalPositionAnimation::SetProps() { startPosition = GetTransform().LocalPosition(); }
void LocalPositionAnimation::SetScale(int32_t i, float magnitude) {
    scaledMagnitude = ScaledChangeOf<LocalPositionKeyframe>(keyframes, i, magnitude, startPosition);
}
void LocalPositionAnimation::Frame(float delta) {
    Transform& t = Target();
    // The position is read afresh on each step, so a move made by other code during the tween
    // stays and shifts where the tween ends.
    t.SetLocalPosition(t.LocalPosition() + scaledMagnitude * delta);
}

void LocalScaleAnimation::SetProps() { startScale = GetTransform().LocalScale(); }
void LocalScaleAnimation::SetScale(int32_t i, float magnitude) {
    // The scale changes by addition, not by a factor: from 1 to 3 with a magnitude of 2, each axis
    // gains 1 for each unit of delta.
    scaledMagnitude = ScaledChangeOf<LocalScaleKeyframe>(keyframes, i, magnitude, startScale);
}
void LocalScaleAnimation::Frame(float delta) {
    Transform& t = Target();
    t.SetLocalScale(t.LocalScale() + scaledMagnitude * delta);
}

// The start is a world position because PositionKeyframe targets are too; a local one would make
// the first change wrong under a moved parent.
void PositionAnimation::SetProps() { startPosition = GetTransform().Position(); }
void PositionAnimation::SetScale(int32_t i, float magnitude) {
    scaledMagnitude = ScaledChangeOf<PositionKeyframe>(keyframes, i, magnitude, startPosition);
}
void PositionAnimation::Frame(float delta) {
    Transform& t = Target();
    t.SetPosition(t.Position() + scaledMagnitude * delta);
}

// The angle is itself the change, so neither a start value nor the previous keyframe is looked at.
// The axis is replaced along with it, since each keyframe may turn about a different one.
void RotateAnimation::SetScale(int32_t i, float magnitude) {
    const auto& keyframe = KeyframeAs<RotateKeyframe>(i);
    axis = keyframe.axis;
    scaledMagnitude = ScaledChange(keyframe.angle, magnitude);
}
void RotateAnimation::Frame(float delta) {
    // The unit axis is worked out again when the axis differs from the one it was made from, or
    // while no usable one exists, as on the first step.
    if (axis != unitAxisOf_ || !turns_) {
        const float length = glm::length(axis);
        turns_ = !(length <= 0.0f);
        if (!turns_) {
            // An axis of zero length cannot be divided by its length, so this step is left to
            // Rotate. As turns_ stays false, the length is checked again on the next step.
            Target().Rotate(axis, scaledMagnitude * delta, Space::Self);
            return;
        }
        // The axis is kept as given, for the comparison on the next step, beside its unit form:
        // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
        unitAxisOf_ = axis;
        unitAxis_ = axis / length;
    }
    // The same turn as Rotate about `axis` in the transform's own axes, without finding the
    // axis's length again.
    const float degrees = scaledMagnitude * delta;
    Transform& t = Target();
    // The new turn stands on the right so that it acts in the object's own frame; on the left it
    // would turn about the parent's axes. With 90 degrees, a magnitude of 2 and a delta of 0.5,
    // the step is 22.5 degrees, about 0.393 radians.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(degrees * math::kDegToRad, unitAxis_));
}

PositionAnimation& TransformExtension::TweenPosition(Transform& content, Vector3 to,
                                                     EasingType easingType, float duration) {
    return TweenPosition(content, OneKeyframe<PositionKeyframe>(to, easingType, duration));
}
PositionAnimation& TransformExtension::TweenPosition(Transform& content, Vector3 to,
                                                     std::shared_ptr<AnimationCurve> curve) {
    return TweenPosition(content, OneKeyframe<PositionKeyframe>(to, std::move(curve)));
}
PositionAnimation& TransformExtension::TweenPosition(Transform& content, KeyframeList keyframes) {
    // The list must hold PositionKeyframe entries; a LocalPositionKeyframe also carries a Vector3,
    // but its different tag makes SetScale throw std::bad_cast.
    return AttachTween<PositionAnimation>(content.Object(), std::move(keyframes));
}

LocalPositionAnimation& TransformExtension::TweenLocalPosition(Transform& content, Vector3 to,
                                                               EasingType easingType,
                                                               float duration) {
    return TweenLocalPosition(content,
                              OneKeyframe<LocalPositionKeyframe>(to, easingType, duration));
}
LocalPositionAnimation& TransformExtension::TweenLocalPosition(
    Transform& content, Vector3 to, std::shared_ptr<AnimationCurve> curve) {
    return TweenLocalPosition(content, OneKeyframe<LocalPositionKeyframe>(to, std::move(curve)));
}
LocalPositionAnimation& TransformExtension::TweenLocalPosition(Transform& content,
                                                               KeyframeList keyframes) {
    return AttachTween<LocalPositionAnimation>(content.Object(), std::move(keyframes));
}

LocalScaleAnimation& TransformExtension::TweenLocalScale(Transform& content, Vector3 to,
                                                         EasingType easingType, float duration) {
    return TweenLocalScale(content, OneKeyframe<LocalScaleKeyframe>(to, easingType, duration));
}
LocalScaleAnimation& TransformExtension::TweenLocalScale(Transform& content, Vector3 to,
                                                         std::shared_ptr<AnimationCurve> curve) {
    return TweenLocalScale(content, OneKeyframe<LocalScaleKeyframe>(to, std::move(curve)));
}
LocalScaleAnimation& TransformExtension::TweenLocalScale(Transform& content,
                                                         KeyframeList keyframes) {
    return AttachTween<LocalScaleAnimation>(content.Object(), std::move(keyframes));
}

RotateAnimation& TransformExtension::TweenRotate(Transform& content, Vector3 axis, float angle,
                                                 EasingType easingType, float duration) {
    return TweenRotate(content, OneKeyframe<RotateKeyframe>(axis, angle, easingType, duration));
}
RotateAnimation& TransformExtension::TweenRotate(Transform& content, Vector3 axis, float angle,
                                                 std::shared_ptr<AnimationCurve> curve) {
    // The keyframe shares the curve, so a caller that keeps its own pointer still refers to the
    // one being played.
    return TweenRotate(content, OneKeyframe<RotateKeyframe>(axis, angle, std::move(curve)));
}
RotateAnimation& TransformExtension::TweenRotate(Transform& content, KeyframeList keyframes) {
    // The angles in a list add up: two keyframes of 90 degrees about one axis turn the object by
    // 180, while two equal position targets would leave it still on the second leg.
    return AttachTween<RotateAnimation>(content.Object(), std::move(keyframes));
}

}  // namespace MotionTween::TransformAnimations
