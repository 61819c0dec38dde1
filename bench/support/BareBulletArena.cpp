#include "support/BareBulletArena.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

namespace {

constexpr float kPi = 3.14159265f;
// Steps in a row without a touch after which a pair has ended; a contact that drops out for one or
// two steps raises no events.
constexpr int kEndAfterSteps = 3;

float Radians(float degrees) { return degrees * (kPi / 180.0f); }

// The groups the game gives heads and slappers, so that the same pairs are tested as in the
// engine's arena: a head's volume meets only slapper volumes, a slapper's volume only heads.
constexpr int kDefault = 1;
constexpr int kHeadSolid = 1 << 1;
constexpr int kHeadTrigger = 1 << 2;
constexpr int kSlapperTrigger = 1 << 3;
constexpr int kAll = -1;

/// Bodies of one object (a slapper's solid box and its reach) never meet, as in the engine.
struct SameOwnerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        return a->getUserIndex() != b->getUserIndex();
    }
};

bool IsTrigger(const btCollisionObject& o) {
    return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

/// Trigger pairs only need whether the shapes overlap, as the engine answers them: a distance
/// test instead of Bullet's contact generation. The touching keys go to the arena's list.
std::vector<uint64_t>* g_triggerTouches = nullptr;

void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!IsTrigger(*o0) && !IsTrigger(*o1)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const auto* s0 = static_cast<const btConvexShape*>(o0->getCollisionShape());
    const auto* s1 = static_cast<const btConvexShape*>(o1->getCollisionShape());
    btGjkEpaSolver2::sResults result;
    const bool apart = btGjkEpaSolver2::Distance(s0, o0->getWorldTransform(), s1,
                                                 o1->getWorldTransform(),
                                                 btVector3(1.0f, 0.0f, 0.0f), result);
    const bool overlap = apart ? result.distance <= s0->getMargin() + s1->getMargin()
                               : result.status == btGjkEpaSolver2::sResults::Penetrating;
    if (overlap) {
        const auto a = static_cast<uint64_t>(o0->getWorldArrayIndex());
        const auto b = static_cast<uint64_t>(o1->getWorldArrayIndex());
        g_triggerTouches->push_back(std::min(a, b) << 32 | std::max(a, b));
    }
}

// Turns a drag into Bullet's damping. Bullet scales velocity by (1 - damping)^step, which this
// makes equal to 1 / (1 + drag * step). With drag 0.5 and step 0.02 the damping is 1 - 1.01^-50,
// about 0.39, and each step keeps 1 / 1.01 of the velocity. `step` must be above zero.
float Damping(float drag, float step) { return 1.0f - std::pow(1.0f + drag * step, -1.0f / step); }

}  // namespace

struct BareBulletArena::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes the addresses of the four members above, so it must stay declared after them: it is
    // then built last and destroyed first.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    SameOwnerFilter filter;

    // Shapes, bodies and joints are declared in this order so that they die in reverse: joints
    // first, then the bodies they link, then the shapes those use.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    struct Slapper {
        btRigidBody* solid;
        btRigidBody* reach;
        float degrees;
    };
    std::vector<Slapper> slappers;
    std::vector<btRigidBody*> dynamic;
    std::vector<btTransform> poses;  ///< where the dynamic bodies are read back to

    struct Pair {
        // The lower world index in the high 32 bits, the higher one in the low bits: bodies 5 and
        // 2 give 2 << 32 | 5 whichever comes first.
        uint64_t key;
        // Steps in a row without a touch; 0 when the pair touched in the latest step.
        int missed;
    };
    std::vector<Pair> pairs;
    // Filled while tracking and then swapped with `pairs`, so both keep their capacity from step
    // to step.
    std::vector<Pair> next;
    std::vector<uint64_t> touches;
    uint64_t events = 0;

    float ring;
    float step;
    float degreesPerSecond;
    // The rotor's turn in degrees, kept under a full turn so that float precision does not fade
    // over a long run.
    float rotor = 0.0f;
    int owners = 0;

    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    btBoxShape* Box(btVector3 size) {
        auto box = std::make_unique<btBoxShape>(size * 0.5f);
        // The margin may not exceed the smallest half extent. For the 0.5 x 0.4 x 0.15 box that is
        // 0.075, so 0.004 stands.
        box->setMargin(std::min({0.004f, size.x() * 0.5f, size.y() * 0.5f, size.z() * 0.5f}));
        auto* raw = box.get();
        Keep(std::move(box));
        return raw;
    }

    btRigidBody& Kinematic(btCollisionShape* shape, const btTransform& pose, bool trigger,
                           int owner, int group, int mask) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        int flags = body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        body->setCollisionFlags(flags);
        // A trigger must see what rests inside it, asleep or not: it never sleeps itself.
        body->forceActivationState(trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body->setDeactivationTime(0.0f);
        body->setUserIndex(owner);
        world.addRigidBody(body.get(), group, mask);
        bodies.push_back(std::move(body));
        return *bodies.back();
    }

    btRigidBody& Dynamic(btCollisionShape* shape, const btVector3& at, int owner) {
        const float mass = 1.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        const btTransform pose(btQuaternion::getIdentity(), at);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        body->setDamping(Damping(0.5f, step), Damping(0.5f, step));
        body->setSleepingThresholds(0.8f, 1.0f);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.0f);
        body->setUserIndex(owner);
        world.addRigidBody(body.get(), kHeadSolid, kAll);
        body->setGravity(btVector3(0.0f, -9.81f, 0.0f));
        dynamic.push_back(body.get());
        bodies.push_back(std::move(body));
        return *bodies.back();
    }

    /// The engine's character joint: body first, x the twist axis, limits in radians, stops
    /// without give.
    void Joint(btRigidBody& body, btRigidBody& connected, const btVector3& anchor) {
        const btTransform inBody(btMatrix3x3::getIdentity(), anchor);
        // The same joint frame seen from the connected body, so the joint starts without error;
        // both bodies must already be in place. For the face, an anchor 0.6 below its centre falls
        // exactly on the neck's centre, giving an origin of zero.
        const btTransform inConnected =
            connected.getWorldTransform().inverse() * body.getWorldTransform() * inBody;
        auto joint =
            std::make_unique<btGeneric6DofSpring2Constraint>(body, connected, inBody, inConnected);
        // Axes 0 to 2 are linear, 3 to 5 angular. An error reduction of 1 asks for the whole
        // overshoot past a stop to be corrected in one step.
        for (int axis = 3; axis < 6; ++axis) {
            joint->setParam(BT_CONSTRAINT_STOP_ERP, 1.0f, axis);
        }
        // Equal lower and upper limits lock an axis, which holds the two anchor points together.
        for (int axis = 0; axis < 3; ++axis) {
            joint->setLimit(axis, 0.0f, 0.0f);
        }
        joint->setLimit(3, Radians(-20.0f), Radians(70.0f));
        joint->setLimit(4, -Radians(40.0f), Radians(40.0f));
        joint->setLimit(5, -Radians(40.0f), Radians(40.0f));
        // True stops the linked bodies from colliding, which would work against the joint: the
        // hat's underside, at 0.45 - 0.1, just meets the face's radius of 0.35.
        world.addConstraint(joint.get(), true);
        joints.push_back(std::move(joint));
    }

    void Head(const btVector3& at) {
        const btTransform here(btQuaternion::getIdentity(), at);
        Kinematic(Keep(std::make_unique<btSphereShape>(0.9f)), here, true, owners++, kHeadTrigger,
                  kSlapperTrigger);
        btRigidBody& neck =
            Kinematic(Box({0.3f, 0.3f, 0.3f}),
                      btTransform(btQuaternion::getIdentity(), at + btVector3(0.0f, -0.6f, 0.0f)),
                      false, owners++, kHeadSolid, kAll);
        btRigidBody& face = Dynamic(Keep(std::make_unique<btSphereShape>(0.35f)), at, owners++);
        Joint(face, neck, {0.0f, -0.6f, 0.0f});
        btRigidBody& hat = Dynamic(Keep(std::make_unique<btCapsuleShapeX>(0.1f, 0.4f)),
                                   at + btVector3(0.0f, 0.45f, 0.0f), owners++);
        Joint(hat, face, {0.0f, -0.1f, 0.0f});
    }

    // One angle both places the body and turns it about y, so its z axis points outwards. A total
    // of 0 degrees gives (0, 0, ring), 90 gives (ring, 0, 0).
    btTransform SlapperPose(float degrees) const {
        const float radians = Radians(degrees + rotor);
        return btTransform(btQuaternion(btVector3(0.0f, 1.0f, 0.0f), radians),
                           btVector3(ring * std::sin(radians), 0.0f, ring * std::cos(radians)));
    }

    void Slap(float degrees) {
        const int owner = owners++;
        const btTransform pose = SlapperPose(degrees);
        btRigidBody& solid = Kinematic(Box({0.5f, 0.4f, 0.15f}), pose, false, owner, kDefault, kAll);
        btRigidBody& reach = Kinematic(Box({0.7f, 0.6f, 0.8f}), pose, true, owner, kSlapperTrigger,
                                       kHeadTrigger | kHeadSolid);
        slappers.push_back({&solid, &reach, degrees});
    }

    void Track() {
        // The trigger pairs' overlaps were found during the step; the solid contacts join them.
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            for (int p = 0; p < m.getNumContacts(); ++p) {
                if (m.getContactPoint(p).getDistance() <= 0.0f) {
                    auto a = static_cast<uint64_t>(m.getBody0()->getWorldArrayIndex());
                    auto b = static_cast<uint64_t>(m.getBody1()->getWorldArrayIndex());
                    touches.push_back(std::min(a, b) << 32 | std::max(a, b));
                    break;
                }
            }
        }
        std::sort(touches.begin(), touches.end());
        touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
        next.clear();
        size_t known = 0;
        for (uint64_t key : touches) {
            for (; known < pairs.size() && pairs[known].key < key; ++known) {
                Age(pairs[known]);
            }
            if (known < pairs.size() && pairs[known].key == key) {
                ++known;
            } else {
                ++events;  // begins
            }
            next.push_back({key, 0});
        }
        for (; known < pairs.size(); ++known) {
            Age(pairs[known]);
        }
        std::sort(next.begin(), next.end(),
                  [](const Pair& a, const Pair& b) { return a.key < b.key; });
        std::swap(pairs, next);
    }

    // Handles a known pair that did not touch. Misses go from 0 to 1 to 2, and the third drops the
    // pair with an event; until then it still counts in PairCount.
    void Age(const Pair& pair) {
        if (pair.missed + 1 >= kEndAfterSteps) {
            ++events;  // ends
        } else {
            next.push_back({pair.key, pair.missed + 1});
        }
    }
};

BareBulletArena::BareBulletArena(int heads, float ring, float step, float degreesPerSecond)
    : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.ring = ring;
    s.step = step;
    s.degreesPerSecond = degreesPerSecond;
    s.world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    s.world.getPairCache()->setOverlapFilterCallback(&s.filter);
    s.dispatcher.setNearCallback(&TriggerNearCallback);
    gDeactivationTime = 0.5f;
    for (int i = 0; i < heads; ++i) {
        const float radians = Radians(22.5f + 45.0f * static_cast<float>(i));
        s.Head({ring * std::sin(radians), 0.0f, ring * std::cos(radians)});
    }
    for (int i = 0; i < heads; ++i) {
        s.Slap(45.0f * static_cast<float>(i));
    }
    s.poses.resize(s.dynamic.size());
}

BareBulletArena::~BareBulletArena() {
    // Removing a joint also unlinks it from its two bodies, so this is done while both exist.
    for (auto& joint : impl_->joints) {
        impl_->world.removeConstraint(joint.get());
    }
    for (auto& body : impl_->bodies) {
        impl_->world.removeRigidBody(body.get());
    }
}

void BareBulletArena::Step() {
    Impl& s = *impl_;
    for (const Impl::Slapper& slapper : s.slappers) {
        const btTransform pose = s.SlapperPose(slapper.degrees);
        for (btRigidBody* body : {slapper.solid, slapper.reach}) {
            body->setWorldTransform(pose);
            body->activate(true);
        }
    }
    s.touches.clear();
    g_triggerTouches = &s.touches;
    s.world.stepSimulation(s.step, 0, s.step);
    for (size_t i = 0; i < s.dynamic.size(); ++i) {
        btRigidBody& body = *s.dynamic[i];
        if (!body.isActive()) {
            continue;
        }
        const btVector3 spin = body.getAngularVelocity();
        if (spin.length2() > 49.0f) {
            body.setAngularVelocity(spin * (7.0f / spin.length()));
        }
        s.poses[i] = body.getWorldTransform();
    }
    s.Track();
    s.rotor = std::fmod(s.rotor + s.step * s.degreesPerSecond, 360.0f);
}

size_t BareBulletArena::PairCount() const { return impl_->pairs.size(); }
uint64_t BareBulletArena::Events() const { return impl_->events; }
