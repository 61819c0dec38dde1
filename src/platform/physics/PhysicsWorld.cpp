#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "platform/physics/BulletMemory.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

using physics_detail::Actor;
using physics_detail::ColliderRecord;
using physics_detail::FromBullet;
using physics_detail::JointRecord;
using physics_detail::ToBullet;

bool physics_detail::SameObjectFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                               btBroadphaseProxy* p1) const {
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

ColliderRecord* PhysicsWorld::Impl::Child(const Actor& actor, int index) const {
    if (index < 0 && actor.children.size() == 1) {
        index = 0;
    }
    return index >= 0 && static_cast<size_t>(index) < actor.children.size()
               ? actor.children[index]
               : nullptr;
}

void PhysicsWorld::Impl::CollectTouches() {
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
                &c0->collider->Object() == &c1->collider->Object() ||
                !c0->collider->Filter().Meets(c1->collider->Filter())) {
                continue;
            }
            touches.push_back(ContactTracker::MakeTouch(
                c0->id, c0->collider, c1->id, c1->collider, c0->trigger || c1->trigger));
        }
    }
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings_)) {
    physics_detail::KeepBulletMemoryPooled();
    impl_->world.setGravity(ToBullet(settings_.gravity));
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    UseTriggerTests(impl_->dispatcher);
    // Bullet keeps the time to fall asleep in a global; every world here shares the setting.
    gDeactivationTime = settings_.timeToSleep;
    impl_->world.getSolverInfo().m_numIterations = settings_.solverIterations;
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
