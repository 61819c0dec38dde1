/*
 * Keeps a body's settings in the component and passes live state through to the physics world. A
 * non-null record_ means the body is in the world. Without it, setters still store their values,
 * but velocity writes and wake-ups are dropped, velocities read as zero and the body counts as
 * sleeping. Settings are stored before the world is told, because BodyChanged receives only the
 * body and no values.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace {
// The record is tested first because PhysicsWorld::Of makes a world on first use, so a body
// outside the world must not reach it.
PhysicsWorld* WorldOf(const RigidBody& body, const void* record) {
    return record != nullptr ? &PhysicsWorld::Of(body.GetEngine()) : nullptr;
}
}  // namespace

void RigidBody::SettingsChanged() {
    if (PhysicsWorld* world = WorldOf(*this, record_)) {
        world->BodyChanged(*this);
    }
}

void RigidBody::AttachToEngine() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void RigidBody::DetachFromEngine() { PhysicsWorld::Of(GetEngine()).Remove(*this); }

void RigidBody::SetMass(float mass) {
    // The floor turns a zero or negative mass into 1e-6, since Bullet takes a mass of zero to mean
    // a static body.
    settings_.mass = std::max(mass, 1e-6f);
    SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
    // Setting the same value again returns here and spares the body a rebuild.
    if (settings_.isKinematic == kinematic) {
        return;
    }
    settings_.isKinematic = kinematic;
    SettingsChanged();
}

void RigidBody::SetUseGravity(bool useGravity) {
    settings_.useGravity = useGravity;
    SettingsChanged();
}

void RigidBody::SetDamping(float drag, float angularDrag) {
    // Both values are stored before the one notification, so the world never sees a new drag
    // paired with an old angular drag.
    settings_.drag = drag;
    settings_.angularDrag = angularDrag;
    SettingsChanged();
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
    settings_.maxAngularVelocity = radiansPerSecond;
}

void RigidBody::SetSleepThresholds(float linear, float angular) {
    settings_.sleepLinearThreshold = linear;
    settings_.sleepAngularThreshold = angular;
    SettingsChanged();
}

Vector3 RigidBody::Velocity() const {
    const PhysicsWorld* world = WorldOf(*this, record_);
    return world != nullptr ? world->Velocity(*this) : Vector3{0.0f};
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (PhysicsWorld* world = WorldOf(*this, record_)) {
        world->SetVelocity(*this, velocity);
    }
}

Vector3 RigidBody::AngularVelocity() const {
    const PhysicsWorld* world = WorldOf(*this, record_);
    return world != nullptr ? world->AngularVelocity(*this) : Vector3{0.0f};
}

void RigidBody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (PhysicsWorld* world = WorldOf(*this, record_)) {
        world->SetAngularVelocity(*this, radiansPerSecond);
    }
}

// Reads, adds and writes back: (1, 0, 0) changed by (0, 5, 0) becomes (1, 5, 0). Outside the world
// the change is lost, as SetVelocity does nothing there.
void RigidBody::AddVelocityChange(Vector3 change) { SetVelocity(Velocity() + change); }

bool RigidBody::IsSleeping() const {
    const PhysicsWorld* world = WorldOf(*this, record_);
    return world == nullptr || world->IsSleeping(*this);
}

void RigidBody::WakeUp() {
    if (PhysicsWorld* world = WorldOf(*this, record_)) {
        world->WakeUp(*this);
    }
}
