// Poses between the scene's transforms and Bullet: actors that follow their transforms move
// along paths step by step, dynamic bodies write their poses back.

#include <algorithm>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/SceneObject.h"

using physics_detail::FromBullet;
using physics_detail::LossyScale;
using physics_detail::ToBullet;
using physics_detail::WorldPose;

namespace {

btTransform Between(const btTransform& a, const btTransform& b, float along) {
    return btTransform(a.getRotation().slerp(b.getRotation(), along),
                       a.getOrigin().lerp(b.getOrigin(), along));
}

}  // namespace

void PhysicsWorld::Impl::TeleportIfPlaced(Actor& actor) {
    const Transform& transform = actor.object->GetTransform();
    if (transform.LocalPosition() == actor.seenLocalPosition &&
        transform.LocalRotation() == actor.seenLocalRotation) {
        actor.bt->activate(true);
        return;
    }
    actor.seenLocalPosition = transform.LocalPosition();
    actor.seenLocalRotation = transform.LocalRotation();
    const btTransform pose = WorldPose(transform);
    actor.bt->setWorldTransform(pose);
    actor.bt->setInterpolationWorldTransform(pose);  // a teleport, not a fast move
    actor.bt->activate(true);
}

void PhysicsWorld::Impl::Moved(Actor& actor, double reachAt) {
    const Transform& transform = actor.object->GetTransform();
    actor.seenPose = transform.PoseVersion();
    const Vector3 scale = LossyScale(transform.LocalToWorld());
    if (!math::Approximately(scale, actor.scale)) {
        actor.scale = scale;
        actor.bt->getCollisionShape()->setLocalScaling(ToBullet(scale));
    }
    if (!actor.FollowsTransform()) {
        TeleportIfPlaced(actor);
        return;
    }
    actor.seenLocalPosition = transform.LocalPosition();
    actor.seenLocalRotation = transform.LocalRotation();
    const double since = actor.arrived ? std::max(actor.placedAt, frameStart) : actor.placedAt;
    actor.from = {actor.bt->getWorldTransform(), since};
    actor.to = {WorldPose(transform), reachAt};
    actor.placedAt = since;
    actor.arrived = false;
}

void PhysicsWorld::Impl::NoteMoves(double reachAt) {
    for (const auto& actor : actors) {
        if (actor->inWorld && actor->object->GetTransform().PoseVersion() != actor->seenPose) {
            Moved(*actor, reachAt);
        }
    }
}

void PhysicsWorld::Impl::PushPoses() {
    for (const auto& actor : actors) {
        if (!actor->inWorld || actor->arrived || !actor->FollowsTransform()) {
            continue;
        }
        const double span = actor->to.time - actor->from.time;
        const float along =
            span > 0.0
                ? static_cast<float>(std::clamp((stepTime - actor->from.time) / span, 0.0, 1.0))
                : 1.0f;
        btRigidBody& bt = *actor->bt;
        bt.setWorldTransform(along < 1.0f ? Between(actor->from.pose, actor->to.pose, along)
                                          : actor->to.pose);
        actor->placedAt = stepTime;
        actor->arrived = along >= 1.0f;
        bt.activate(true);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (const auto& actor : actors) {
        if (!actor->inWorld || actor->FollowsTransform() || !actor->bt->isActive()) {
            continue;
        }
        btRigidBody& bt = *actor->bt;
        const float cap = actor->body->MaxAngularVelocity();
        const btVector3 spin = bt.getAngularVelocity();
        if (spin.length2() > cap * cap) {
            bt.setAngularVelocity(spin * (cap / spin.length()));
        }
        Transform& transform = actor->object->GetTransform();
        const btTransform& pose = bt.getWorldTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                         FromBullet(pose.getRotation()));
        actor->seenPose = transform.PoseVersion();
        actor->seenLocalPosition = transform.LocalPosition();
        actor->seenLocalRotation = transform.LocalRotation();
    }
}
