/*
 * Switches a head part between swinging on its joint and being turned by script. The start of a
 * slap makes the body dynamic and removes the joint's bounce; the end restores the bounce and
 * restarts a routine that waits for the body to sleep, freezes it and then rotates the transform
 * itself. That routine and the explosion rely on the rest rotation and throw direction recorded in
 * the first frame. The explosion arrives as an event from the owning head, heard only while this
 * component is active.
 */
#include "heads/HeadCollisionHandler.h"

#include <algorithm>
#include <cmath>

#include "heads/Head.h"
#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

/// Turns `from` toward `to` by at most `maxDegrees`, landing exactly on `to` when they agree.
Quaternion TurnToward(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    // A quaternion and its negative stand for the same rotation, hence the absolute value. The cap
    // at 1 keeps rounding from pushing acos outside its domain, which would give NaN.
    const float d = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * math::kRadToDeg;
    if (angle == 0.0f) {
        return to;
    }
    // With 40 degrees left and a limit of 10, the fraction is 0.25. With 5 left, 10 / 5 is capped
    // to 1, so the turn ends on the target and does not overshoot.
    return math::SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace

Head* HeadCollisionHandler::GetHead() const { return head.Get(); }

void HeadCollisionHandler::OnCreate() {
    headTransform = &GetTransform();
    headJoint = GetComponent<CharacterJoint>();
    rb = GetComponent<RigidBody>();
}

void HeadCollisionHandler::OnActivate() {
    if (Head* owner = head.Get()) {
        owner->onExplode.Subscribe(this, &HeadCollisionHandler::OnExplode);
        subscribedTo_ = owner;
    }
}

void HeadCollisionHandler::OnDeactivate() {
    if (Head* owner = subscribedTo_.Get()) {
        owner->onExplode.Unsubscribe(this, &HeadCollisionHandler::OnExplode);
    }
    subscribedTo_.Reset();
}

void HeadCollisionHandler::OnFirstFrame() {
    baseRotation = headTransform->Rotation();
    if (Head* owner = head.Get()) {
        back = owner->GetTransform().Forward();
    }
}

void HeadCollisionHandler::SetDynamic(RigidBody& body) { body.SetKinematic(false); }

void HeadCollisionHandler::OnSlappingStart() {
    if (RigidBody* body = rb.Get()) {
        SetDynamic(*body);
    }
    SetJointBounciness(0.0f);
}

void HeadCollisionHandler::OnSlappingEnd() {
    SetJointBounciness(1.0f);
    FixHead();
}

void HeadCollisionHandler::GetSlappable() {
    if (RigidBody* body = rb.Get()) {
        SetDynamic(*body);
    }
}

void HeadCollisionHandler::SetJointBounciness(float bounciness) {
    CharacterJoint* joint = headJoint.Get();
    if (joint == nullptr) {
        return;
    }
    const float b = std::clamp(bounciness, 0.0f, 1.0f);
    // Each limit is read, changed and written back, so only its bounciness differs afterwards.
    SoftJointLimit limit = joint->Swing1Limit();
    limit.bounciness = b;
    joint->SetSwing1Limit(limit);
    limit = joint->Swing2Limit();
    limit.bounciness = b;
    joint->SetSwing2Limit(limit);
    limit = joint->HighTwistLimit();
    limit.bounciness = b;
    joint->SetHighTwistLimit(limit);
    limit = joint->LowTwistLimit();
    limit.bounciness = b;
    joint->SetLowTwistLimit(limit);
}

void HeadCollisionHandler::FixHead() {
    // Two settling routines running together would both write the rotation and pull toward
    // different targets, so the old one is stopped first.
    if (headRotationFixRoutine.Running()) {
        StopRoutine(headRotationFixRoutine);
    }
    headRotationFixRoutine = StartRoutine(FixHeadRotation());
}

void HeadCollisionHandler::CloseRigidbody() {
    RigidBody* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    body->SetKinematic(true);
    body->SetVelocity(Vector3{0.0f});
    body->SetAngularVelocity(Vector3{0.0f});
}

Routine HeadCollisionHandler::FixHeadRotation() {
    bool set = false;
    float errorSpeedCoefficent = 1.0f;
    Vector3 targetRotation = math::EulerAngles(baseRotation);
    float errorCreationCounter = 0.0f;
    Random& random = GetEngine().GetRandom();
    while (true) {
        RigidBody* body = rb.Get();
        // Only a part at rest is settled; a part still swinging is left to the joint.
        if (body != nullptr && body->IsSleeping()) {
            // The flag belongs to this run of the routine, so the body is frozen once per run. A
            // later slap makes it dynamic again, and the routine started at the end of that slap
            // freezes it anew.
            if (!set) {
                CloseRigidbody();
                set = true;
            }
            const float dt = DeltaTime();
            // At the default speeds and a 0.02 s frame this is 2.4 degrees, and 0.6 once the
            // wobble factor of 0.25 applies.
            const float step = dt * (headFixingSpeed * errorSpeedCoefficent);
            headTransform->SetRotation(
                TurnToward(headTransform->Rotation(), math::Euler(targetRotation), step));
            // The counter grows only while the body sleeps. For the first half second the target
            // is the rest rotation itself; after that a new wobble target is drawn each time the
            // counter has reached 0.5 again.
            if (errorCreationCounter < 0.5f) {
                errorCreationCounter += dt;
            } else {
                // AddRotationError: the wobble target is drawn in Euler-angle space.
                errorSpeedCoefficent = errorSpeedBaseCoefficent;
                // The offset is added to the rest rotation and not to the previous target, so
                // successive draws cannot drift away from rest.
                targetRotation = math::EulerAngles(baseRotation) +
                                 math::RandomInsideUnitSphere(random) * headFixRandomSphereRadius;
                errorCreationCounter = 0.0f;
            }
        }
        // The wait stands outside the sleep test, because a part that is still swinging must also
        // give up the frame; otherwise the loop would spin without end.
        co_await NextFrame{};
    }
}

void HeadCollisionHandler::OnExplode() {
    // For a forward of (0, 0, 1) the push is (0, 3.325, 2.5), so it points more upward than along
    // the throw direction.
    const Vector3 push = (back + math::kUp * 1.33f) * 2.5f;
    Random& random = GetEngine().GetRandom();
    for (const Ref<RigidBody>& entry : rigidbodies) {
        RigidBody* body = entry.Get();
        if (body == nullptr) {
            continue;
        }
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->AddVelocityChange(push);
        body->SetAngularVelocity(math::kRight * static_cast<float>(random.Range(100, 1000)));
        if (Collider* collider = body->GetComponent<Collider>()) {
            collider->SetEnabled(false);
        }
    }
}
