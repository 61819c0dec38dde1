#include "slappers/Hand.h"

#include "platform/physics/RigidBody.h"

void Hand::Appear(float animDuration) {
    if (RigidBody* body = hand.Get()) {
        body->SetKinematic(true);
    }
    // The bounce always takes half a second; only the release follows the caller's duration.
    Slapper::Appear(0.5f);
    InvokeAfter("OpenHand", animDuration, &Hand::OpenHand);
}

void Hand::OpenHand() {
    if (RigidBody* body = hand.Get()) {
        body->SetKinematic(false);
    }
}
