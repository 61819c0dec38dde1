#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

void Collider::SetTrigger(bool trigger) {
    // A real switch makes the world remove and re-add the collider under a new id, ending its old
    // contacts.
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetFilter(CollisionFilter filter) {
    if (filter_ != filter) {
        filter_ = filter;
        ShapeChanged();
    }
}

void Collider::ShapeChanged() {
    // While inactive only the value is kept; the shape is made from it when the collider is added.
    if (IsActiveAndEnabled()) {
        PhysicsWorld::Of(GetEngine()).ShapeChanged(*this);
    }
}

void Collider::AttachToEngine() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Collider::DetachFromEngine() { PhysicsWorld::Of(GetEngine()).Remove(*this); }

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// With radius 0.5, height 2 leaves a cylinder of 1 between the caps, and height 1 or less leaves a
// ball.
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t axis) {
    direction_ = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    ShapeChanged();
}
