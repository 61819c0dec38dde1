// The physics world's joints: a character joint is a six-axis constraint with its linear axes
// locked, made once both of its bodies are in the world.

#include <algorithm>
#include <cmath>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/SceneObject.h"

using physics_detail::ToBullet;

namespace {

float Radians(float degrees) { return degrees * (glm::pi<float>() / 180.0f); }

btMatrix3x3 JointBasis(Vector3 twist, Vector3 swing) {
    Vector3 x = glm::length(twist) > 1e-6f ? glm::normalize(twist) : Vector3{1.0f, 0.0f, 0.0f};
    Vector3 y = swing - x * glm::dot(swing, x);
    if (glm::length(y) < 1e-6f) {
        y = std::abs(x.y) < 0.9f ? glm::cross(Vector3{0.0f, 1.0f, 0.0f}, x)
                                 : glm::cross(x, Vector3{1.0f, 0.0f, 0.0f});
        y = glm::cross(x, y);
    }
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    return {x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
}

}  // namespace

void PhysicsWorld::Impl::DropConstraint(JointRecord& joint) {
    if (joint.constraint != nullptr) {
        world.removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    joint.a = nullptr;
    joint.b = nullptr;
}

void PhysicsWorld::Impl::ApplyLimits(JointRecord& record) {
    const CharacterJoint& j = *record.joint;
    btGeneric6DofSpring2Constraint& c = *record.constraint;
    for (int axis = 0; axis < 3; ++axis) {
        c.setLimit(axis, 0.0f, 0.0f);
    }
    const float low = Radians(std::min(j.LowTwistLimit().limit, j.HighTwistLimit().limit));
    const float high = Radians(std::max(j.LowTwistLimit().limit, j.HighTwistLimit().limit));
    c.setLimit(3, low, high);
    c.setLimit(4, -Radians(std::abs(j.Swing1Limit().limit)),
               Radians(std::abs(j.Swing1Limit().limit)));
    c.setLimit(5, -Radians(std::abs(j.Swing2Limit().limit)),
               Radians(std::abs(j.Swing2Limit().limit)));
    // Bullet has one bounce per axis; the twist axis takes the livelier of its two limits.
    const auto bounce = [](const SoftJointLimit& l) {
        return std::clamp(l.bounciness, 0.0f, 1.0f);
    };
    c.setBounce(3, std::max(bounce(j.LowTwistLimit()), bounce(j.HighTwistLimit())));
    c.setBounce(4, bounce(j.Swing1Limit()));
    c.setBounce(5, bounce(j.Swing2Limit()));
    if (record.a != nullptr) {
        record.a->bt->activate(true);
    }
}

void PhysicsWorld::Impl::BuildJoints() {
    for (const auto& record : joints) {
        if (record->constraint != nullptr) {
            continue;
        }
        CharacterJoint& j = *record->joint;
        Actor* a = BodyActorFor(j.Object());
        RigidBody* other = j.ConnectedBody().Get();
        Actor* b = other != nullptr ? ActorOf(*other) : nullptr;
        if (a == nullptr || (other != nullptr && b == nullptr) || a == b) {
            continue;
        }
        // The joint's own body goes first: Bullet reads the angles of the first body against
        // the second, so a turn of the body about the axis reads as a positive twist, and
        // its limit bounce only acts in that order.
        const btTransform frameInBody(JointBasis(j.Axis(), j.SwingAxis()),
                                      ToBullet(j.Anchor() * a->scale));
        btRigidBody& connected = b != nullptr ? *b->bt : btTypedConstraint::getFixedBody();
        const btTransform frameInConnected =
            connected.getWorldTransform().inverse() * a->bt->getWorldTransform() * frameInBody;
        record->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            *a->bt, connected, frameInBody, frameInConnected);
        // Bullet's default stop ERP lets a limit brake the body well before it reaches it,
        // which also keeps the bounce from ever acting; at 1 the body runs to the limit
        // and then stops or rebounds.
        for (int axis = 3; axis < 6; ++axis) {
            record->constraint->setParam(BT_CONSTRAINT_STOP_ERP, 1.0f, axis);
        }
        record->a = a;
        record->b = b;
        ApplyLimits(*record);
        world.addConstraint(record->constraint.get(), true);
    }
}

void PhysicsWorld::Impl::DropJointsOf(const Actor& actor) {
    for (const auto& record : joints) {
        if (record->a == &actor || record->b == &actor) {
            DropConstraint(*record);
        }
    }
}
