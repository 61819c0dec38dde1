#include "slappers/Kick.h"

#include "platform/physics/RigidBody.h"

void Kick::Appear(float animDuration) {
    if (RigidBody* body = knee.Get()) {
        body->SetKinematic(true);
    }
    // The bounce always takes half a second; only the release follows the caller's duration.
    Slapper::Appear(0.5f);
    InvokeAfter("OpenHand", animDuration, &Kick::OpenHand);
}

void Kick::OpenHand() {
    if (RigidBody* body = knee.Get()) {
        body->SetKinematic(false);
    }
}
