#include "platform/physics/TriggerPairs.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/WorldRecords.h"

namespace {

using physics_detail::Actor;

struct Piece {
    const btConvexShape* shape;
    btTransform pose;
};

// The index must mean the same in Actor::children and in the compound. Every shape must be convex,
// as the casts are unchecked. A shape that is not a compound is the only child, so the index is
// ignored.
Piece PieceOf(const Actor& actor, size_t child) {
    const btCollisionObject& object = *actor.bt;
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int i = static_cast<int>(child);
        return {static_cast<const btConvexShape*>(compound->getChildShape(i)),
                object.getWorldTransform() * compound->getChildTransform(i)};
    }
    return {static_cast<const btConvexShape*>(shape), object.getWorldTransform()};
}

bool Overlap(const Piece& a, const Piece& b) {
    btGjkEpaSolver2::sResults result;
    // The distance is between the shapes' cores, without their margins.
    if (btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, btVector3(1.0f, 0.0f, 0.0f),
                                  result)) {
        // Adding the margins restores the full size. Two spheres of radius 0.5 have points as
        // cores and their radii as margins, so centres 0.9 apart overlap, as 0.9 <= 1.0.
        return result.distance <= a.shape->getMargin() + b.shape->getMargin();
    }
    // Distance also returns false when the solver fails, so the status is checked and a failure
    // counts as no overlap.
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* a0 = static_cast<const Actor*>(o0->getUserPointer());
    const auto* a1 = static_cast<const Actor*>(o1->getUserPointer());
    if (a0 == nullptr || a1 == nullptr || (!a0->trigger && !a1->trigger)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // Asked every step, asleep or not: the answer also keeps a resting overlap alive.
    for (size_t i = 0; i < a0->children.size(); ++i) {
        for (size_t j = 0; j < a1->children.size(); ++j) {
            const auto* c0 = a0->children[i];
            const auto* c1 = a1->children[j];
            if (c0->collider->Filter().Meets(c1->collider->Filter()) &&
                Overlap(PieceOf(*a0, i), PieceOf(*a1, j))) {
                a0->touches->push_back(
                    ContactTracker::MakeTouch(c0->id, c0->collider, c1->id, c1->collider, true));
            }
        }
    }
}

}  // namespace

void UseTriggerTests(btCollisionDispatcher& dispatcher) {
    dispatcher.setNearCallback(&NearCallback);
}
