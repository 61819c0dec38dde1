#include "feedback/EventRouterGuard.h"

#include "platform/scene/Scene.h"
#include "platform/ui/EventRouter.h"

void EventRouterGuard::OnCreate() {
    // A router built with this scene has not been activated yet when its guard is created, so
    // on the first load there is no current router at all: that is not a duplicate.
    const EventRouter* current = EventRouter::Current(GetEngine());
    if (current != nullptr && eventSystem.Get() != current) {
        GetScene().Destroy(Object());
    }
}
