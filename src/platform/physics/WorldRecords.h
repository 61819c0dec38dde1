#pragma once

// What the physics world keeps of its components, shared by its sources. Nothing outside
// src/platform/physics includes this.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RigidBody.h"

class CharacterJoint;
class Collider;
class SceneObject;

namespace physics_detail {

struct Actor;

/// A pose for Bullet and the time on the world's clock at which the actor is to have it.
struct Waypoint {
    btTransform pose = btTransform::getIdentity();
    double time = 0.0;
};

/// What the world knows of one collider: its id (never reused), its shape and the actor whose
/// shape holds it.
struct ColliderRecord {
    Collider* collider = nullptr;
    uint32_t id = 0;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;  ///< null while the collider has no extent
    Actor* actor = nullptr;
};

/// One Bullet body. A RigidBody's actor holds the solid colliders of its object; any other
/// collider gets an actor of its own, kinematic, that follows its transform. Its shape is the
/// compound of its parts, or the one part itself when that sits at the object's origin.
struct Actor {
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
    std::vector<ColliderRecord*> parts;     ///< every collider this actor carries
    std::vector<ColliderRecord*> children;  ///< the parts with a shape, by child index
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> bt;
    uint64_t seenPose = 0;
    /// An actor that follows its transform moves along a path: from where Bullet had it when
    /// the transform was seen to move to the transform's pose, reached at the end of the time of
    /// the frame that saw it (a frame behind the transform, so no step has to guess ahead). Each
    /// step gets the point of the path at its own time, so the velocity Bullet derives is the
    /// true one at any frame rate.
    Waypoint from;
    Waypoint to;
    double placedAt = 0.0;  ///< the time of the pose Bullet has
    bool arrived = true;    ///< Bullet has the path's end: nothing to push until it moves again
    /// The local pose the world last noted, wrote back or placed: a dynamic body's transform
    /// moved with this unchanged was carried by an ancestor, not placed by game code.
    Vector3 seenLocalPosition{0.0f};
    Quaternion seenLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    bool inWorld = false;
    bool trigger = false;  ///< the actor of one trigger collider
    /// What its colliders with a shape belong to and meet, together: the broadphase's filter.
    /// Pairs of colliders within it are tested again one by one.
    CollisionFilter filter{0, 0};
    /// Where the overlaps found while Bullet steps go (the world's list of this step).
    std::vector<ContactTracker::Touch>* touches = nullptr;

    bool FollowsTransform() const { return body == nullptr || body->IsKinematic(); }
};

struct JointRecord {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    Actor* a = nullptr;
    Actor* b = nullptr;  ///< null: tied to the world
};

}  // namespace physics_detail
