#pragma once

// The inside of the physics world, shared by its sources: PhysicsWorld.cpp (the step, contacts
// and the components' calls), WorldActors.cpp (actors and their shapes), WorldJoints.cpp (the
// joints' constraints) and KinematicPaths.cpp (poses between transforms and Bullet). Nothing
// outside src/platform/physics includes this.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/MathTypes.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorldRecords.h"
#include "platform/scene/Transform.h"

namespace physics_detail {

inline Vector3 LossyScale(const Matrix4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

inline btTransform WorldPose(const Transform& t) { return ToBullet(t.Position(), t.Rotation()); }

/// Pairs of actors on the same scene object never meet: a body's own trigger is not news.
struct SameObjectFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using Actor = physics_detail::Actor;
    using ColliderRecord = physics_detail::ColliderRecord;
    using JointRecord = physics_detail::JointRecord;

    /// Room for this many contact manifolds and pair algorithms before Bullet asks the heap
    /// (through the free lists) for more. Bullet's default of 4096 each fills 4 MB of pages at
    /// every start; a level keeps a few dozen pairs and about ten manifolds at once.
    static constexpr int kPooledContacts = 512;
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
        return info;
    }

    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    physics_detail::SameObjectFilter filter;
    explicit Impl(const PhysicsSettings& worldSettings) : settings(worldSettings) {}
    const PhysicsSettings& settings;
    // The world's clock, s of scaled frame time: where this frame's time began and ends, and
    // the end of the step being run.
    double frameStart = 0.0;
    double frameEnd = 0.0;
    double stepTime = 0.0;

    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    ContactTracker contacts;
    std::vector<ContactTracker::Touch> touches;
    uint32_t nextColliderId = 1;

    static Actor* ActorOf(const RigidBody& body) { return static_cast<Actor*>(body.record_); }
    static ColliderRecord* RecordOf(const Collider& c) {
        return static_cast<ColliderRecord*>(c.record_);
    }

    // Actors (WorldActors.cpp).
    Actor& NewActor(SceneObject& object, RigidBody* body);
    void DeleteActor(Actor& actor);
    void TakeOut(Actor& actor);
    /// Rebuilds the actor's shape, mass and flags from its parts and body, and puts it in the
    /// world: at its transform's pose when it is new there, otherwise where Bullet has it (a
    /// kinematic actor goes on along its path, and a body let go from its kinematic hold starts
    /// from the point of its path, beside what it hangs from). Bullet leaves a body stuck if its
    /// kind changes in place, so the body always leaves the world first.
    void Rebuild(Actor& actor);
    Actor* BodyActorFor(const SceneObject& object);
    /// Puts the collider on its body's actor when it is solid and the object has a body in the
    /// world, otherwise on an actor of its own.
    void Place(ColliderRecord& record);
    /// Takes the collider off its actor; an actor of its own goes with it.
    void Unplace(ColliderRecord& record);

    // Joints (WorldJoints.cpp).
    void DropConstraint(JointRecord& joint);
    void ApplyLimits(JointRecord& record);
    /// Makes the constraints of joints whose bodies are both in the world, at the bodies'
    /// present poses.
    void BuildJoints();
    void DropJointsOf(const Actor& actor);

    // Poses between transforms and Bullet (KinematicPaths.cpp).
    /// Teleports a dynamic body to its transform when game code has placed it (its local pose
    /// changed). One moved only through an ancestor is left where Bullet has it, awake: a joint
    /// carries it along with what it hangs from, and moving it as well would count the motion
    /// twice and throw it off the joint.
    void TeleportIfPlaced(Actor& actor);
    /// Takes note of an actor whose transform moved since it was last seen. One that follows
    /// its transform sets out from where Bullet has it, at the time of that pose (no earlier
    /// than this frame's start when it was at rest), for the new pose at `reachAt`.
    void Moved(Actor& actor, double reachAt);
    /// Notes every transform moved since it was last seen, to be reached at `reachAt`: at the
    /// start of each frame, for the moves of the frame's logic (reached at the end of the
    /// frame's time, noted also when the frame runs no step), and after each step, for the
    /// moves made by it (a collider carried by a body Bullet has just moved, or a callback),
    /// reached at the next step.
    void NoteMoves(double reachAt);
    /// Puts every actor on a path at its point for this step's time.
    void PushPoses();
    /// Writes the pose of every awake dynamic body to its transform.
    void WriteBack();

    // Contacts (PhysicsWorld.cpp).
    ColliderRecord* Child(const Actor& actor, int index) const;
    /// Adds the solid contacts of this step to the overlaps the trigger tests found during it.
    void CollectTouches();

  private:
    // The steps of Rebuild.
    void BuildShape(Actor& actor);
    void PlaceInWorld(Actor& actor, bool wasInWorld);
    void ApplyKind(Actor& actor);
    void Enter(Actor& actor);
    static btVector3 Inertia(Actor& actor, float mass);
};
