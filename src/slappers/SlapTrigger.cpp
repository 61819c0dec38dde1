/*
 * Passes overlaps with objects tagged HeadTrigger on to the slapper, which arms itself there;
 * SlapCollisionHandler later uses up that arming through TrySlap. Other objects are ignored.
 */
#include "slappers/SlapTrigger.h"

#include "platform/physics/Collider.h"
#include "slappers/Slapper.h"

void SlapTrigger::OnTriggerBegin(Collider& other) {
    if (!other.Object().CompareTag(headTriggerTag)) {
        return;
    }
    if (Slapper* s = slapper.Get()) {
        s->OnHeadTriggered(other.Object());
    }
}

void SlapTrigger::OnTriggerEnd(Collider& other) {
    if (!other.Object().CompareTag(headTriggerTag)) {
        return;
    }
    if (Slapper* s = slapper.Get()) {
        s->OnHeadTriggerExit(other.Object());
    }
}
