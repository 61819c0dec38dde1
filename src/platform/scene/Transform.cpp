/*
 * Derives world poses lazily from local values and the parent chain. A setter only marks its own
 * transform dirty; the next world read refreshes stale ancestors from the top down, and each
 * rebuild raises that transform's poseVersion_, which is how its children find out. World setters
 * convert into the parent's space and end in the local setters. Even const reads write the mutable
 * caches here and above, so they are not read-only across threads.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Assert.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

Transform::~Transform() = default;

void Transform::RecomputeWorld() const {
    // The parent goes first because its refresh may raise the version that WorldCurrent compares.
    // Say this transform saw parent version 5 and the parent is dirty: the parent rebuilds as 6,
    // so this one no longer matches, rebuilds too and remembers 6.
    if (parent_ != nullptr) {
        parent_->UpdateWorld();
    }
    if (WorldCurrent()) {
        return;
    }
    Matrix4 local = glm::translate(Matrix4{1.0f}, localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    if (parent_ != nullptr) {
        localToWorld_ = parent_->localToWorld_ * local;
        // Built from quaternions, not from the matrix, so scale never enters it; normalizing keeps
        // rounding errors from growing down a deep chain.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        parentPoseSeen_ = parent_->poseVersion_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    ++poseVersion_;
}

uint64_t Transform::PoseVersion() const {
    UpdateWorld();
    return poseVersion_;
}

Vector3 Transform::LocalEulerAngles() const { return math::EulerAngles(localRotation_); }

void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }

const Matrix4& Transform::LocalToWorld() const {
    UpdateWorld();
    return localToWorld_;
}

const Matrix4& Transform::CachedWorldToLocal() const {
    // PoseVersion also brings localToWorld_ up to date, so it must run before the inverse is
    // taken. Versions start at 1, so the stored 0 forces the first inversion.
    const uint64_t version = PoseVersion();
    if (worldToLocalVersion_ != version) {
        worldToLocal_ = glm::inverse(localToWorld_);
        worldToLocalVersion_ = version;
    }
    return worldToLocal_;
}

Matrix4 Transform::WorldToLocal() const { return CachedWorldToLocal(); }

Vector3 Transform::Position() const {
    if (parent_ == nullptr) {
        return Vector3{LocalToWorld()[3]};
    }
    const Matrix4& above = parent_->LocalToWorld();
    // Reading the parent's matrix above has refreshed the whole chain, so this test alone decides.
    // The shortcut below stores nothing: the pose stays stale and its version unchanged until a
    // full read.
    if (WorldCurrent()) {
        return Vector3{localToWorld_[3]};
    }
    // The last column of parent x translation x rotation x scale, with the same operations in
    // the same order as the whole product: a position tween reads it every frame after its own
    // write, and need not pay for the rest of the pose.
    return Vector3{above[0] * localPosition_.x + above[1] * localPosition_.y +
                   above[2] * localPosition_.z + above[3]};
}

void Transform::SetPosition(Vector3 position) {
    // A parent at (10, 0, 0) with scale 2 turns world (14, 0, 0) into local (2, 0, 0).
    SetLocalPosition(parent_ != nullptr
                         ? Vector3{parent_->CachedWorldToLocal() * Vector4{position, 1.0f}}
                         : position);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return math::EulerAngles(Rotation()); }

void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * math::kForward; }
Vector3 Transform::Up() const { return Rotation() * math::kUp; }
Vector3 Transform::Right() const { return Rotation() * math::kRight; }

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left.
        SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    } else {
        SetRotation(math::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Translate(Vector3 offset, Space space) {
    // The offset is rotated but not scaled, so its length is in world units even under a scaled
    // parent.
    SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3{LocalToWorld() * Vector4{local, 1.0f}};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3{CachedWorldToLocal() * Vector4{world, 1.0f}};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }

Transform* Transform::GetChild(int32_t index) const {
    WS_ASSERT(index >= 0 && index < ChildCount(), "child index out of range; check ChildCount()");
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) {
        return;
    }
    WS_ASSERT(parent == nullptr || !parent->IsChildOf(*this),
              "a transform cannot become a child of its own descendant");
    if (parent != nullptr && parent->IsChildOf(*this)) {
        return;
    }
    // Read before the links change, while the old parent still defines the pose. Only position and
    // rotation are carried over; the local scale stays, so the world size may change.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // Versions are counted per transform, so the new parent may stand at the very number seen from
    // the old one; without this mark the old world pose would pass as current.
    MarkDirty();
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    object_->RefreshActiveInScene();
}
