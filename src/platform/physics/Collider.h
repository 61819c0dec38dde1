#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

class PhysicsWorld;
class RigidBody;

enum class ColliderShape : int32_t { Box = 0, Sphere = 1, Capsule = 2 };

/// Which colliders are tested against each other: two are when each one's group is among the
/// groups the other meets. The default belongs to group 1 and meets every group.
struct CollisionFilter {
    uint32_t group = 1;      ///< the group bits this collider belongs to
    uint32_t meets = ~0u;    ///< the groups it is tested against
    bool operator==(const CollisionFilter&) const = default;
    /// Both ways, as the world tests a pair.
    bool Meets(const CollisionFilter& other) const {
        return (group & other.meets) != 0 && (other.group & meets) != 0;
    }
};

/// The base of the colliders. A solid collider on an object with a RigidBody is part of that
/// body; any other collider (a trigger, or a collider without a body) follows its transform and
/// is pushed into the world before each step. Disabling it ends its contacts and overlaps
/// (reported at the next step); destroying its object ends them without a report.
class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in the object's own axes.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    CollisionFilter Filter() const { return filter_; }
    /// Pairs it no longer meets end as pairs that come apart do.
    void SetFilter(CollisionFilter filter);

    virtual ColliderShape Shape() const = 0;

  protected:
    /// Size, centre or trigger switch changed: the world rebuilds the shape.
    void ShapeChanged();
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    CollisionFilter filter_;
    void* record_ = nullptr;  ///< the world's record while in the world
};

/// A box of `size` (full edge lengths before the object's scale). A size of (0, 0, 0) takes the
/// box out of the world: it touches nothing.
class BoxCollider final : public Collider {
  public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    ColliderShape Shape() const override { return ColliderShape::Box; }

  private:
    Vector3 size_{1.0f};
};

class SphereCollider final : public Collider {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override { return ColliderShape::Sphere; }

  private:
    float radius_ = 0.5f;
};

/// A capsule along one of the object's axes (0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider final : public Collider {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int32_t Direction() const { return direction_; }
    void SetDirection(int32_t axis);
    ColliderShape Shape() const override { return ColliderShape::Capsule; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};
