#pragma once

// What the physics world keeps of its components, shared by its sources. Nothing outside
// src/platform/physics includes this.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/MathTypes.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RigidBody.h"

class CharacterJoint;
class Collider;
class SceneObject;

namespace physics_detail {

struct Actor;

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
    Vector3 scale{1.0f};
    bool inWorld = false;
    bool trigger = false;  ///< the actor of one trigger collider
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
