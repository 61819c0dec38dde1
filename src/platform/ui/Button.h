#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

/// A tappable UI element. The input router decides whether a tap reaches it (canvas groups
/// above it may forbid that); Click() then runs the callbacks if the button is interactable.
class Button : public Component {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    /// Runs the click callbacks, in the order they were added, if interactable.
    void Click();

    Event<> onClick;

  private:
    bool interactable_ = true;
};
