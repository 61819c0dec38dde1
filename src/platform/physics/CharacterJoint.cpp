/*
 * Stores a joint's settings and passes each change to the world by kind: new limits go straight
 * onto the live constraint, while a new body, anchor or axis drops it and the next step builds
 * another.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"

void CharacterJoint::AttachToEngine() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void CharacterJoint::DetachFromEngine() { PhysicsWorld::Of(GetEngine()).Remove(*this); }

void CharacterJoint::LimitsChanged() {
    // A null record_ means the joint is not in the world; the stored values are read once its
    // constraint is built.
    if (record_ != nullptr) {
        PhysicsWorld::Of(GetEngine()).JointChanged(*this, false);
    }
}

// The new constraint is measured from the bodies' poses at that step, so the pose they hold then
// becomes its zero angle.
void CharacterJoint::FramesChanged() {
    if (record_ != nullptr) {
        PhysicsWorld::Of(GetEngine()).JointChanged(*this, true);
    }
}

void CharacterJoint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    FramesChanged();
}
void CharacterJoint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    FramesChanged();
}
void CharacterJoint::SetAxis(Vector3 axis) {
    axis_ = axis;
    FramesChanged();
}
void CharacterJoint::SetSwingAxis(Vector3 axis) {
    swingAxis_ = axis;
    FramesChanged();
}
void CharacterJoint::SetLowTwistLimit(SoftJointLimit limit) {
    lowTwist_ = limit;
    LimitsChanged();
}
void CharacterJoint::SetHighTwistLimit(SoftJointLimit limit) {
    highTwist_ = limit;
    LimitsChanged();
}
void CharacterJoint::SetSwing1Limit(SoftJointLimit limit) {
    swing1_ = limit;
    LimitsChanged();
}
void CharacterJoint::SetSwing2Limit(SoftJointLimit limit) {
    swing2_ = limit;
    LimitsChanged();
}
