#pragma once

#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/scene/SceneMemory.h"

class SceneObject;

enum class Space : int32_t { Self = 0, World = 1 };

/// Position, rotation and scale of a scene object, relative to its parent. World values are
/// cached and recomputed only after something above or at this transform changed.
class Transform {
  public:
    /// Made in SceneMemory: the frame reads these in no foreseeable order.
    static void* operator new(std::size_t bytes) { return SceneMemory::Allocate(bytes); }
    static void operator delete(void* at, std::size_t bytes) noexcept {
        SceneMemory::Release(at, bytes);
    }
    explicit Transform(SceneObject& object) : object_(&object) {}
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *object_; }

    // The setters are inline: tweens call them every frame, and a call passes a quaternion or
    // a vector through memory in pieces that the callee then reads back whole.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        MarkDirty();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = glm::normalize(rotation);
        MarkDirty();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        MarkDirty();
    }
    /// Local Euler angles in degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    /// Turns by `degrees` about `axis`, given in this transform's own axes or in world axes.
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Turns by Euler angles (z, then x, then y) in degrees.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Translate(Vector3 offset, Space space = Space::Self);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    Transform* Parent() const { return parent_; }
    /// Moves this transform under `parent` (nullptr: to the root). With keepWorldPose the
    /// object stays where it is in the world; without, its local values are kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
    Transform* GetChild(int32_t index) const;
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

    /// Bumped every time the world pose changes; lets followers (physics, rendering) skip work.
    uint64_t PoseVersion() const;

  private:
    friend class Scene;
    void MarkDirty() { dirty_ = true; }
    /// Brings the world values of this transform and everything above it up to date.
    void UpdateWorld() const {
        for (const Transform* t = this; t != nullptr; t = t->parent_) {
            if (!t->WorldCurrent()) {
                RecomputeWorld();
                return;
            }
        }
    }
    void RecomputeWorld() const;
    /// Whether the world values are up to date, once the parent's are.
    bool WorldCurrent() const {
        return !dirty_ && (parent_ == nullptr || parent_->poseVersion_ == parentPoseSeen_);
    }
    const Matrix4& CachedWorldToLocal() const;

    // A change of a local value marks only this transform: the transforms below notice from
    // the parent's pose version when they are next read, so moving a parent every frame does
    // not visit its children. The local values and `dirty_` stay together, ahead of the world
    // values.
    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable bool dirty_ = true;

    mutable uint64_t poseVersion_ = 1;
    /// The parent's pose version the world values were computed from.
    mutable uint64_t parentPoseSeen_ = 0;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    /// The inverse of localToWorld_ as of pose version worldToLocalVersion_ (0: none yet):
    /// children placed at world positions ask for it every frame.
    mutable Matrix4 worldToLocal_{1.0f};
    mutable uint64_t worldToLocalVersion_ = 0;
};
