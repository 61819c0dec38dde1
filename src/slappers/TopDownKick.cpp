/*
 * Swings a jointed leg from its recorded rest pose to a straight kick and back. The first frame
 * records the rest angles that the poses are built from; the inherited trigger handling starts
 * HitAnimation, which moves the pivot, base joint and foot joint by one shared progress value.
 * SetBaseRotations gives the rest pose, used at the end of a kick and on a merge.
 */
#include "slappers/TopDownKick.h"

#include "platform/math/Math.h"

namespace {

constexpr float kOutSeconds = 0.1f;
constexpr float kHoldSeconds = 0.05f;
constexpr float kBackSeconds = 0.05f;
/// Absolute x angles of the straightened leg.
constexpr float kBaseJointKickX = 90.0f;
// Cancels the base joint's 90, since 90 + 270 is a full turn, which brings the foot back to the
// pivot's direction.
constexpr float kFootJointKickX = 270.0f;

Vector3 LocalAngles(const Ref<SceneObject>& joint) {
    SceneObject* object = joint.Get();
    return object != nullptr ? object->GetTransform().LocalEulerAngles() : Vector3{0.0f};
}

void Pose(const Ref<SceneObject>& joint, Quaternion rotation) {
    if (SceneObject* object = joint.Get()) {
        object->GetTransform().SetLocalRotation(rotation);
    }
}

/// Componentwise, so 350 to 90 goes down through 260 degrees rather than the short way.
Quaternion EulerLerp(Vector3 from, Vector3 to, float percent) {
    return math::Euler(from + (to - from) * math::Clamp01(percent));
}

}  // namespace

void TopDownKick::OnFirstFrame() {
    TopDownSlapper::OnFirstFrame();
    // Read in the same call that lets swings start, so no kick can pose the joints before their
    // rest angles are known.
    baseJointStartAngle = LocalAngles(baseJoint);
    footJointStartAngle = LocalAngles(footJoint);
}

void TopDownKick::SetBaseRotations() {
    Pose(pivot, math::Euler(startAngle));
    Pose(baseJoint, math::Euler(baseJointStartAngle));
    Pose(footJoint, math::Euler(footJointStartAngle));
}

Routine TopDownKick::HitAnimation() {
    const Vector3 baseJointTargetAngle{kBaseJointKickX, baseJointStartAngle.y,
                                       baseJointStartAngle.z};
    const Vector3 footJointTargetAngle{kFootJointKickX, footJointStartAngle.y,
                                       footJointStartAngle.z};
    const Quaternion rest = math::Euler(startAngle);
    float percent = 0.0f;
    do {
        // The pivot blends as a quaternion, the joints by raw angles: halfway, a foot joint with a
        // rest x of 300 stands at 285.
        Pose(pivot, math::Lerp(rest, math::kIdentity, percent));
        Pose(baseJoint, EulerLerp(baseJointStartAngle, baseJointTargetAngle, percent));
        Pose(footJoint, EulerLerp(footJointStartAngle, footJointTargetAngle, percent));
        percent += DeltaTime() / kOutSeconds;
        co_await NextFrame{};
    } while (percent < 1.0f);
    co_await WaitSeconds{kHoldSeconds};
    percent = 0.0f;
    do {
        Pose(pivot, math::Lerp(math::kIdentity, rest, percent));
        Pose(baseJoint, EulerLerp(baseJointTargetAngle, baseJointStartAngle, percent));
        Pose(footJoint, EulerLerp(footJointTargetAngle, footJointStartAngle, percent));
        percent += DeltaTime() / kBackSeconds;
        co_await NextFrame{};
    } while (percent < 1.0f);
    hitRoutine = RoutineHandle{};
    // The last step posed is short of 1, so the exact rest pose is set here.
    SetBaseRotations();
}
