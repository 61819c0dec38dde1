// The physics world's actors: one Bullet body each, with the shape of its colliders.

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/SceneObject.h"

using physics_detail::Actor;
using physics_detail::LossyScale;
using physics_detail::ToBullet;
using physics_detail::WorldPose;

namespace {

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider) {
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const Vector3 half = glm::abs(static_cast<const BoxCollider&>(collider).Size()) * 0.5f;
            if (half.x <= 0.0f && half.y <= 0.0f && half.z <= 0.0f) {
                return nullptr;
            }
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // Bullet's default margin would pad a thin box; the box is meant to touch at its faces.
            box->setMargin(std::min({0.004f, half.x, half.y, half.z}));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(
                std::abs(static_cast<const SphereCollider&>(collider).Radius()));
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const float radius = std::abs(capsule.Radius());
            const float cylinder = std::max(0.0f, capsule.Height() - 2.0f * radius);
            switch (capsule.Direction()) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(radius, cylinder);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
                default:
                    return std::make_unique<btCapsuleShape>(radius, cylinder);
            }
        }
    }
    return nullptr;
}

/// Drag slows a body by 1 / (1 + drag * dt) each step; Bullet scales velocity by
/// (1 - damping) ^ dt instead, so the drag is converted for the world's step.
float BulletDamping(float drag, float step) {
    if (drag <= 0.0f) {
        return 0.0f;
    }
    return 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}

}  // namespace

Actor& PhysicsWorld::Impl::NewActor(SceneObject& object, RigidBody* body) {
    auto actor = std::make_unique<Actor>();
    actor->object = &object;
    actor->body = body;
    actor->shape = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, actor->shape.get());
    actor->bt = std::make_unique<btRigidBody>(info);
    actor->bt->setUserPointer(actor.get());
    actor->bt->setFlags(actor->bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    actor->touches = &touches;
    actors.push_back(std::move(actor));
    return *actors.back();
}

void PhysicsWorld::Impl::DeleteActor(Actor& actor) {
    TakeOut(actor);
    std::erase_if(actors, [&](const auto& a) { return a.get() == &actor; });
}

void PhysicsWorld::Impl::TakeOut(Actor& actor) {
    if (actor.inWorld) {
        world.removeRigidBody(actor.bt.get());
        actor.inWorld = false;
    }
}

void PhysicsWorld::Impl::Rebuild(Actor& actor) {
    const bool wasInWorld = actor.inWorld;
    TakeOut(actor);
    BuildShape(actor);
    PlaceInWorld(actor, wasInWorld);
    ApplyKind(actor);
    Enter(actor);
}

/// The shapes of the actor's parts, in its compound or, for one shape at the object's origin,
/// alone, scaled as the object is.
void PhysicsWorld::Impl::BuildShape(Actor& actor) {
    btCompoundShape& compound = *actor.shape;
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    compound.setLocalScaling(btVector3(1.0f, 1.0f, 1.0f));
    actor.children.clear();
    actor.filter = {0, 0};
    for (ColliderRecord* part : actor.parts) {
        part->shape = MakeShape(*part->collider);
        if (part->shape != nullptr) {
            compound.addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBullet(part->collider->Center())),
                part->shape.get());
            actor.children.push_back(part);
            actor.filter.group |= part->collider->Filter().group;
            actor.filter.meets |= part->collider->Filter().meets;
        }
    }
    // One shape at the object's origin needs no compound around it, and Bullet's
    // convex-convex tests are much cheaper than its compound ones.
    const bool single =
        actor.children.size() == 1 && actor.children[0]->collider->Center() == Vector3{0.0f};
    actor.bt->setCollisionShape(single ? actor.children[0]->shape.get()
                                       : static_cast<btCollisionShape*>(actor.shape.get()));
    actor.scale = LossyScale(actor.object->GetTransform().LocalToWorld());
    actor.bt->getCollisionShape()->setLocalScaling(ToBullet(actor.scale));
}

/// A new actor starts at its transform's pose; a dynamic one already in the world stays where
/// Bullet has it unless game code has placed it.
void PhysicsWorld::Impl::PlaceInWorld(Actor& actor, bool wasInWorld) {
    const Transform& transform = actor.object->GetTransform();
    btRigidBody& bt = *actor.bt;
    if (!wasInWorld) {
        actor.seenPose = transform.PoseVersion();
        const btTransform pose = WorldPose(transform);
        bt.setWorldTransform(pose);
        bt.setInterpolationWorldTransform(pose);
        actor.placedAt = frameEnd;
        actor.arrived = true;
        actor.seenLocalPosition = transform.LocalPosition();
        actor.seenLocalRotation = transform.LocalRotation();
    } else if (!actor.FollowsTransform()) {
        actor.arrived = true;
        TeleportIfPlaced(actor);
    }
}

/// Mass, damping, sleeping thresholds, gravity and flags for the actor's kind: kinematic (and a
/// trigger's without contact response) or dynamic with its body's settings.
void PhysicsWorld::Impl::ApplyKind(Actor& actor) {
    btRigidBody& bt = *actor.bt;
    // setMassProps marks a massless body static, which Bullet would put to sleep for good;
    // the flags are set after it.
    int flags = bt.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (actor.FollowsTransform()) {
        bt.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        actor.trigger = actor.body == nullptr && actor.parts.size() == 1 && actor.parts[0]->trigger;
        if (actor.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        bt.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        bt.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        bt.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        const RigidBodySettings& s = actor.body->Settings();
        bt.setMassProps(s.mass, Inertia(actor, s.mass));
        bt.updateInertiaTensor();
        bt.setDamping(BulletDamping(s.drag, settings.fixedDeltaTime),
                      BulletDamping(s.angularDrag, settings.fixedDeltaTime));
        bt.setSleepingThresholds(s.sleepLinearThreshold, s.sleepAngularThreshold);
        bt.setGravity(s.useGravity ? ToBullet(settings.gravity) : btVector3(0.0f, 0.0f, 0.0f));
    }
    bt.setCollisionFlags(flags);
}

/// Puts the actor in the world awake. A collider-only actor with nothing to touch stays out; a
/// body is simulated regardless.
void PhysicsWorld::Impl::Enter(Actor& actor) {
    btRigidBody& bt = *actor.bt;
    // Kinematic actors may fall asleep too (they are woken whenever they move): one that
    // never did would keep every body resting against it awake.
    bt.forceActivationState(ACTIVE_TAG);
    bt.setDeactivationTime(0.0f);
    if (actor.body == nullptr && actor.children.empty()) {
        return;
    }
    // A body without a shape meets nothing, but Bullet still needs it for its joints.
    world.addRigidBody(&bt, static_cast<int>(actor.filter.group),
                       static_cast<int>(actor.filter.meets));
    actor.inWorld = true;
}

btVector3 PhysicsWorld::Impl::Inertia(Actor& actor, float mass) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!actor.children.empty()) {
        actor.bt->getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    if (inertia.length2() <= 1e-12f) {
        // A body with no shape still turns: spin it like a ball of half a metre.
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
    return inertia;
}

Actor* PhysicsWorld::Impl::BodyActorFor(const SceneObject& object) {
    auto* body = object.GetComponent<RigidBody>();
    return body != nullptr ? ActorOf(*body) : nullptr;
}

void PhysicsWorld::Impl::Place(ColliderRecord& record) {
    SceneObject& object = record.collider->Object();
    Actor* bodyActor = record.trigger ? nullptr : BodyActorFor(object);
    Actor& actor = bodyActor != nullptr ? *bodyActor : NewActor(object, nullptr);
    record.actor = &actor;
    actor.parts.push_back(&record);
    Rebuild(actor);
}

void PhysicsWorld::Impl::Unplace(ColliderRecord& record) {
    Actor& actor = *record.actor;
    std::erase(actor.parts, &record);
    record.actor = nullptr;
    if (actor.body == nullptr) {
        DeleteActor(actor);
    } else {
        Rebuild(actor);
    }
}
