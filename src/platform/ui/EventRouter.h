#pragma once

#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiLayout.h"

class Button;
class Engine;

/// Hands taps to the UI: a press picks the topmost element under it that takes input; a release
/// over the same button clicks it, if the button and every canvas group above it are
/// interactable. Only the current router (the first one active) serves input.
class EventRouter : public Component {
  public:
    /// The router that serves input now, or nullptr.
    static EventRouter* Current(Engine& engine);

    void PointerDown(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    /// A press and release at one point.
    void Tap(Vector2 screenPoint);

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    Button* PressableAt(Vector2 screenPoint);

    Ref<Button> pressed_;
    std::vector<UiElement> elements_;
};
