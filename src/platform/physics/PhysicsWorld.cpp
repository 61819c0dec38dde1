#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/physics/WorldRecords.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using physics_detail::Actor;
using physics_detail::ColliderRecord;
using physics_detail::FromBullet;
using physics_detail::JointRecord;
using physics_detail::ToBullet;

namespace {

Vector3 LossyScale(const Matrix4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

btTransform WorldPose(const Transform& t) { return ToBullet(t.Position(), t.Rotation()); }

btTransform Between(const btTransform& a, const btTransform& b, float along) {
    return btTransform(a.getRotation().slerp(b.getRotation(), along),
                       a.getOrigin().lerp(b.getOrigin(), along));
}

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

/// Pairs of actors on the same scene object never meet: a body's own trigger is not news.
struct SameObjectFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* a = static_cast<const Actor*>(
            static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const Actor*>(
            static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        return a == nullptr || b == nullptr || a->object != b->object;
    }
};

/// Drag slows a body by 1 / (1 + drag * dt) each step; Bullet scales velocity by
/// (1 - damping) ^ dt instead, so the drag is converted for the world's step.
float BulletDamping(float drag, float step) {
    if (drag <= 0.0f) {
        return 0.0f;
    }
    return 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}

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

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    SameObjectFilter filter;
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

    Actor& NewActor(SceneObject& object, RigidBody* body) {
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

    void DeleteActor(Actor& actor) {
        TakeOut(actor);
        std::erase_if(actors, [&](const auto& a) { return a.get() == &actor; });
    }

    void TakeOut(Actor& actor) {
        if (actor.inWorld) {
            world.removeRigidBody(actor.bt.get());
            actor.inWorld = false;
        }
    }

    /// Rebuilds the actor's compound, mass and flags from its parts and body, and puts it in
    /// the world: at its transform's pose when it is new there, otherwise where Bullet has it (a
    /// kinematic actor goes on along its path, and a body let go from its kinematic hold starts
    /// from the point of its path, beside what it hangs from). Bullet leaves a body stuck if its
    /// kind changes in place, so the body always leaves the world first.
    void Rebuild(Actor& actor) {
        const bool wasInWorld = actor.inWorld;
        TakeOut(actor);
        btCompoundShape& compound = *actor.shape;
        while (compound.getNumChildShapes() > 0) {
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        }
        compound.setLocalScaling(btVector3(1.0f, 1.0f, 1.0f));
        actor.children.clear();
        for (ColliderRecord* part : actor.parts) {
            part->shape = MakeShape(*part->collider);
            if (part->shape != nullptr) {
                compound.addChildShape(
                    btTransform(btQuaternion::getIdentity(), ToBullet(part->collider->Center())),
                    part->shape.get());
                actor.children.push_back(part);
            }
        }
        // One shape at the object's origin needs no compound around it, and Bullet's
        // convex-convex tests are much cheaper than its compound ones.
        const bool single =
            actor.children.size() == 1 && actor.children[0]->collider->Center() == Vector3{0.0f};
        actor.bt->setCollisionShape(single ? actor.children[0]->shape.get()
                                           : static_cast<btCollisionShape*>(actor.shape.get()));
        const Transform& transform = actor.object->GetTransform();
        actor.scale = LossyScale(transform.LocalToWorld());
        actor.bt->getCollisionShape()->setLocalScaling(ToBullet(actor.scale));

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
        // setMassProps marks a massless body static, which Bullet would put to sleep for good;
        // the flags are set after it.
        int flags = bt.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (actor.FollowsTransform()) {
            bt.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            actor.trigger =
                actor.body == nullptr && actor.parts.size() == 1 && actor.parts[0]->trigger;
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
        // Kinematic actors may fall asleep too (they are woken whenever they move): one that
        // never did would keep every body resting against it awake.
        bt.forceActivationState(ACTIVE_TAG);
        bt.setDeactivationTime(0.0f);
        // A collider-only actor with nothing to touch stays out; a body is simulated regardless.
        if (actor.body == nullptr && actor.children.empty()) {
            return;
        }
        world.addRigidBody(&bt, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        actor.inWorld = true;
    }

    static btVector3 Inertia(Actor& actor, float mass) {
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

    Actor* BodyActorFor(const SceneObject& object) {
        auto* body = object.GetComponent<RigidBody>();
        return body != nullptr ? ActorOf(*body) : nullptr;
    }

    /// Puts the collider on its body's actor when it is solid and the object has a body in the
    /// world, otherwise on an actor of its own.
    void Place(ColliderRecord& record) {
        SceneObject& object = record.collider->Object();
        Actor* bodyActor = record.trigger ? nullptr : BodyActorFor(object);
        Actor& actor = bodyActor != nullptr ? *bodyActor : NewActor(object, nullptr);
        record.actor = &actor;
        actor.parts.push_back(&record);
        Rebuild(actor);
    }

    /// Takes the collider off its actor; an actor of its own goes with it.
    void Unplace(ColliderRecord& record) {
        Actor& actor = *record.actor;
        std::erase(actor.parts, &record);
        record.actor = nullptr;
        if (actor.body == nullptr) {
            DeleteActor(actor);
        } else {
            Rebuild(actor);
        }
    }

    void DropConstraint(JointRecord& joint) {
        if (joint.constraint != nullptr) {
            world.removeConstraint(joint.constraint.get());
            joint.constraint.reset();
        }
        joint.a = nullptr;
        joint.b = nullptr;
    }

    void ApplyLimits(JointRecord& record) {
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

    /// Makes the constraints of joints whose bodies are both in the world, at the bodies'
    /// present poses.
    void BuildJoints() {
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

    void DropJointsOf(const Actor& actor) {
        for (const auto& record : joints) {
            if (record->a == &actor || record->b == &actor) {
                DropConstraint(*record);
            }
        }
    }

    /// Teleports a dynamic body to its transform when game code has placed it (its local pose
    /// changed). One moved only through an ancestor is left where Bullet has it, awake: a joint
    /// carries it along with what it hangs from, and moving it as well would count the motion
    /// twice and throw it off the joint.
    void TeleportIfPlaced(Actor& actor) {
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

    /// Takes note of an actor whose transform moved since it was last seen. One that follows its
    /// transform sets out from where Bullet has it, at the time of that pose (no earlier than
    /// this frame's start when it was at rest), for the new pose at `reachAt`.
    void Moved(Actor& actor, double reachAt) {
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

    /// Notes every transform moved since it was last seen, to be reached at `reachAt`: at the
    /// start of each frame, for the moves of the frame's logic (reached at the end of the frame's
    /// time, noted also when the frame runs no step), and after each step, for the moves made
    /// by it (a collider carried by a body Bullet has just moved, or a callback), reached at the
    /// next step.
    void NoteMoves(double reachAt) {
        for (const auto& actor : actors) {
            if (actor->inWorld && actor->object->GetTransform().PoseVersion() != actor->seenPose) {
                Moved(*actor, reachAt);
            }
        }
    }

    /// Puts every actor on a path at its point for this step's time.
    void PushPoses() {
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

    void WriteBack() {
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

    ColliderRecord* Child(const Actor& actor, int index) const {
        if (index < 0 && actor.children.size() == 1) {
            index = 0;
        }
        return index >= 0 && static_cast<size_t>(index) < actor.children.size()
                   ? actor.children[index]
                   : nullptr;
    }

    /// Adds the solid contacts of this step to the overlaps the trigger tests found during it.
    void CollectTouches() {
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            const auto* a0 = static_cast<const Actor*>(m.getBody0()->getUserPointer());
            const auto* a1 = static_cast<const Actor*>(m.getBody1()->getUserPointer());
            if (a0 == nullptr || a1 == nullptr) {
                continue;
            }
            for (int p = 0; p < m.getNumContacts(); ++p) {
                const btManifoldPoint& point = m.getContactPoint(p);
                if (point.getDistance() > 0.0f) {
                    continue;  // near but not touching: counting these makes contacts flicker
                }
                ColliderRecord* c0 = Child(*a0, point.m_index0);
                ColliderRecord* c1 = Child(*a1, point.m_index1);
                if (c0 == nullptr || c1 == nullptr ||
                    &c0->collider->Object() == &c1->collider->Object()) {
                    continue;
                }
                touches.push_back(ContactTracker::MakeTouch(
                    c0->id, c0->collider, c1->id, c1->collider, c0->trigger || c1->trigger));
            }
        }
    }
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings_)) {
    impl_->world.setGravity(ToBullet(settings_.gravity));
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    UseTriggerTests(impl_->dispatcher);
    // Bullet keeps the time to fall asleep in a global; every world here shares the setting.
    gDeactivationTime = settings_.timeToSleep;
}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& joint : impl_->joints) {
        impl_->DropConstraint(*joint);
        joint->joint->record_ = nullptr;
    }
    for (const auto& actor : impl_->actors) {
        impl_->TakeOut(*actor);
        if (actor->body != nullptr) {
            actor->body->record_ = nullptr;
        }
    }
    for (const auto& record : impl_->colliders) {
        record->collider->record_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.SystemOf<PhysicsWorld>(); }

void PhysicsWorld::BeforeLogic(float deltaTime) {
    const double step = settings_.fixedDeltaTime;
    accumulator_ += std::max(0.0f, deltaTime);
    // A hair of slack so that frames of exactly one step are not lost to rounding.
    const double due = step * (1.0 - 1e-6);
    impl_->frameStart = impl_->frameEnd;
    impl_->frameEnd += std::max(0.0f, deltaTime);
    impl_->NoteMoves(impl_->frameEnd);
    int32_t steps = 0;
    while (accumulator_ >= due && steps < settings_.maxStepsPerFrame) {
        accumulator_ = std::max(0.0, accumulator_ - step);
        impl_->stepTime = impl_->frameEnd - accumulator_;
        StepOnce();
        ++steps;
    }
    if (steps == settings_.maxStepsPerFrame) {
        accumulator_ = 0.0;  // the rest of a very long frame is dropped, not carried
    }
}

void PhysicsWorld::StepOnce() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    impl_->PushPoses();
    impl_->BuildJoints();
    impl_->touches.clear();
    const auto solveStart = Clock::now();
    impl_->world.stepSimulation(settings_.fixedDeltaTime, 0, settings_.fixedDeltaTime);
    const auto solveEnd = Clock::now();
    impl_->WriteBack();
    impl_->CollectTouches();
    impl_->contacts.Update(impl_->touches, settings_.endAfterSteps);
    impl_->contacts.Deliver();
    impl_->NoteMoves(impl_->stepTime);
    const auto end = Clock::now();
    ++stats_.steps;
    stats_.solverSeconds += std::chrono::duration<double>(solveEnd - solveStart).count();
    stats_.totalSeconds += std::chrono::duration<double>(end - start).count();
}

size_t PhysicsWorld::PairCount() const { return impl_->contacts.PairCount(); }

void PhysicsWorld::Add(Collider& collider) {
    if (collider.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = impl_->nextColliderId++;
    record->trigger = collider.IsTrigger();
    collider.record_ = record.get();
    impl_->colliders.push_back(std::move(record));
    impl_->Place(*impl_->colliders.back());
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* record = Impl::RecordOf(collider);
    if (record == nullptr) {
        return;
    }
    impl_->contacts.Forget(record->id);
    impl_->Unplace(*record);
    collider.record_ = nullptr;
    std::erase_if(impl_->colliders, [&](const auto& r) { return r.get() == record; });
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    ColliderRecord* record = Impl::RecordOf(collider);
    if (record == nullptr) {
        return;
    }
    if (record->trigger != collider.IsTrigger()) {
        // A collider that changes kind ends what it touched as the old kind and starts afresh.
        Remove(collider);
        Add(collider);
        return;
    }
    impl_->Rebuild(*record->actor);
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.record_ != nullptr) {
        return;
    }
    SceneObject& object = body.Object();
    Actor& actor = impl_->NewActor(object, &body);
    body.record_ = &actor;
    // The object's solid colliders leave their own actors and become this body's shape.
    for (const auto& record : impl_->colliders) {
        if (&record->collider->Object() == &object && !record->trigger &&
            record->actor->body == nullptr) {
            Actor& old = *record->actor;
            std::erase(old.parts, record.get());
            impl_->DeleteActor(old);
            record->actor = &actor;
            actor.parts.push_back(record.get());
        }
    }
    impl_->Rebuild(actor);
}

void PhysicsWorld::Remove(RigidBody& body) {
    Actor* actor = Impl::ActorOf(body);
    if (actor == nullptr) {
        return;
    }
    impl_->DropJointsOf(*actor);
    const std::vector<ColliderRecord*> parts = actor->parts;
    impl_->DeleteActor(*actor);
    body.record_ = nullptr;
    for (ColliderRecord* part : parts) {
        part->actor = nullptr;
        impl_->Place(*part);  // back to moving with the transform
    }
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
    if (Actor* actor = Impl::ActorOf(body)) {
        const bool wasFollowing =
            (actor->bt->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
        impl_->Rebuild(*actor);
        if (wasFollowing && !actor->FollowsTransform()) {
            // A body made dynamic starts at rest, not with the motion Bullet derived from its
            // transform while it was kinematic.
            actor->bt->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            actor->bt->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
}

void PhysicsWorld::Add(CharacterJoint& joint) {
    if (joint.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record_ = record.get();
    impl_->joints.push_back(std::move(record));
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    auto* record = static_cast<JointRecord*>(joint.record_);
    if (record == nullptr) {
        return;
    }
    impl_->DropConstraint(*record);
    joint.record_ = nullptr;
    std::erase_if(impl_->joints, [&](const auto& r) { return r.get() == record; });
}

void PhysicsWorld::JointChanged(CharacterJoint& joint, bool framesChanged) {
    auto* record = static_cast<JointRecord*>(joint.record_);
    if (record == nullptr || record->constraint == nullptr) {
        return;  // made with the present values when it is built
    }
    if (framesChanged) {
        impl_->DropConstraint(*record);
    } else {
        impl_->ApplyLimits(*record);
    }
}

Vector3 PhysicsWorld::Velocity(const RigidBody& body) const {
    const Actor* actor = Impl::ActorOf(body);
    return actor != nullptr ? FromBullet(actor->bt->getLinearVelocity()) : Vector3{0.0f};
}

void PhysicsWorld::SetVelocity(RigidBody& body, Vector3 velocity) {
    if (Actor* actor = Impl::ActorOf(body); actor != nullptr && !actor->FollowsTransform()) {
        actor->bt->setLinearVelocity(ToBullet(velocity));
        actor->bt->activate(true);
    }
}

Vector3 PhysicsWorld::AngularVelocity(const RigidBody& body) const {
    const Actor* actor = Impl::ActorOf(body);
    return actor != nullptr ? FromBullet(actor->bt->getAngularVelocity()) : Vector3{0.0f};
}

void PhysicsWorld::SetAngularVelocity(RigidBody& body, Vector3 velocity) {
    if (Actor* actor = Impl::ActorOf(body); actor != nullptr && !actor->FollowsTransform()) {
        const float cap = body.MaxAngularVelocity();
        const float length = glm::length(velocity);
        if (length > cap) {
            velocity *= cap / length;
        }
        actor->bt->setAngularVelocity(ToBullet(velocity));
        actor->bt->activate(true);
    }
}

bool PhysicsWorld::IsSleeping(const RigidBody& body) const {
    const Actor* actor = Impl::ActorOf(body);
    return actor == nullptr || actor->FollowsTransform() ||
           actor->bt->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(RigidBody& body) {
    if (Actor* actor = Impl::ActorOf(body); actor != nullptr && !actor->FollowsTransform()) {
        actor->bt->activate(true);
    }
}
