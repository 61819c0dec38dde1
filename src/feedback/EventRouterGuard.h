#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class EventRouter;

/// Keeps one input event router serving: a router that arrives with a reloaded scene while
/// another is current removes its own object.
class EventRouterGuard : public Component {
  public:
    Ref<EventRouter> eventSystem;  ///< authored: the router this guard protects

  protected:
    void OnCreate() override;
};
