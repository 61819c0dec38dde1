/*
 * Starts and runs the downward swing of a pivoted slapper. A tagged collider meeting the swing
 * volume starts HitAnimation once per arming, and OnHeadTriggered opens the way for the next. The
 * pivot's rest angles must be recorded on the first frame before a swing, since its poses are
 * computed from them; a merge stops the swing and takes the pose of the virtual SetBaseRotations.
 */
#include "slappers/TopDownSlapper.h"

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace {

constexpr float kDownSeconds = 0.1f;
constexpr float kHoldSeconds = 0.05f;
constexpr float kBackSeconds = 0.05f;

void Pose(const Ref<SceneObject>& joint, Vector3 degrees) {
    if (SceneObject* object = joint.Get()) {
        object->GetTransform().SetLocalRotation(math::Euler(degrees));
    }
}

Vector3 EulerLerp(Vector3 from, Vector3 to, float percent) {
    return from + (to - from) * math::Clamp01(percent);
}

}  // namespace

Transform* TopDownSlapper::PivotTransform() const {
    SceneObject* object = pivot.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void TopDownSlapper::OnFirstFrame() {
    Appear(0.5f);
    if (Transform* p = PivotTransform()) {
        startAngle = p->LocalEulerAngles();
    }
    restRecorded_ = true;
}

void TopDownSlapper::OnTriggerBegin(Collider& other) {
    if (!other.Object().CompareTag(headTag) || PivotTransform() == nullptr || !restRecorded_) {
        return;
    }
    // Both tests are needed: arming during a swing clears didHit, and the running routine then
    // still keeps a second swing from posing the same pivot.
    if (didHit || hitRoutine.Running()) {
        return;
    }
    hitRoutine = StartRoutine(HitAnimation());
    didHit = true;
}

void TopDownSlapper::OnHeadTriggered(SceneObject& headTrigger) {
    Slapper::OnHeadTriggered(headTrigger);
    didHit = false;
}

void TopDownSlapper::OnMerge() {
    Slapper::OnMerge();
    CloseColliders();
    // Stopped before the pose is set, or the routine's next step would move the pivot out of it
    // again.
    if (hitRoutine.Running()) {
        StopRoutine(hitRoutine);
    }
    hitRoutine = RoutineHandle{};
    SetBaseRotations();
}

void TopDownSlapper::SetBaseRotations() { Pose(pivot, {startAngle.x, startAngle.y, 0.0f}); }

Routine TopDownSlapper::HitAnimation() {
    const Vector3 targetAngle{startAngle.x, startAngle.y, 0.0f};
    float percent = 0.0f;
    // The progress is tested on resuming, before a pose is set: the hold keeps the pose of the
    // last step below 1, and the way back starts from the exact lowered pose.
    do {
        Pose(pivot, EulerLerp(startAngle, targetAngle, percent));
        percent += DeltaTime() / kDownSeconds;
        co_await NextFrame{};
    } while (percent < 1.0f);
    co_await WaitSeconds{kHoldSeconds};
    percent = 0.0f;
    do {
        Pose(pivot, EulerLerp(targetAngle, startAngle, percent));
        percent += DeltaTime() / kBackSeconds;
        co_await NextFrame{};
    } while (percent < 1.0f);
    hitRoutine = RoutineHandle{};
    // With 0.03 s frames the way back poses progress 0 and 0.6, so z gets to 48 of 80; this call
    // completes it.
    Pose(pivot, startAngle);
}
