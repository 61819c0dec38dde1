#include "slappers/SwingingSlapper.h"

#include "platform/physics/RigidBody.h"

void SwingingSlapper::Appear(float animDuration) {
    if (RigidBody* body = SwingingBody()) {
        body->SetKinematic(true);
    }
    // The bounce always takes half a second; only the release follows the caller's duration.
    Slapper::Appear(0.5f);
    InvokeAfter("OpenHand", animDuration, &SwingingSlapper::OpenHand);
}

void SwingingSlapper::OpenHand() {
    if (RigidBody* body = SwingingBody()) {
        body->SetKinematic(false);
    }
}
