#include "slappers/SlapCollisionHandler.h"

#include "heads/Head.h"
#include "heads/HeadCollisionHandler.h"
#include "platform/physics/Collider.h"
#include "slappers/Slapper.h"

void SlapCollisionHandler::OnContactBegin(Collider& other) {
    if (!other.Object().CompareTag(headTag)) {
        return;
    }
    auto* handler = other.Object().GetComponent<HeadCollisionHandler>();
    Head* head = handler != nullptr ? handler->GetHead() : nullptr;
    Slapper* s = slapper.Get();
    if (head == nullptr || s == nullptr) {
        return;
    }
    // The text rises from the head part itself, not from where the two happened to touch.
    const Vector3 point = other.GetTransform().Position();
    if (!head->IsAlive()) {
        return;
    }
    if (s->TrySlap(*head, point)) {
        handler->OnSlappingStart();
    }
}

void SlapCollisionHandler::OnContactEnd(Collider& other) {
    if (!other.Object().CompareTag(headTag)) {
        return;
    }
    // Every contact's end, slap or not, gives the head its bounce and settling back.
    if (auto* handler = other.Object().GetComponent<HeadCollisionHandler>()) {
        handler->OnSlappingEnd();
    }
    if (Slapper* s = slapper.Get()) {
        s->EndSlap();
    }
}
