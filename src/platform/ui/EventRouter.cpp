#include "platform/ui/EventRouter.h"

#include "platform/core/FaultBarrier.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

EventRouter* EventRouter::Current(Engine& engine) { return UiSystem::Of(engine).CurrentRouter(); }

void EventRouter::AttachToEngine() { UiSystem::Of(GetEngine()).Add(*this); }

void EventRouter::DetachFromEngine() {
    UiSystem::Of(GetEngine()).Remove(*this);
    pressed_.Reset();
}

Button* EventRouter::PressableAt(Vector2 screenPoint) {
    // The elements are collected anew on each call, so changes between press and release count.
    CollectUi(GetEngine(), elements_);
    const UiElement* top = TopmostAt(elements_, screenPoint);
    // Only the topmost element is considered: one that is not interactable stops the tap from
    // reaching a button beneath it.
    if (top == nullptr || !top->interactable) {
        return nullptr;
    }
    Button* button = ButtonFor(*top);
    return button != nullptr && button->Interactable() ? button : nullptr;
}

void EventRouter::PointerDown(Vector2 screenPoint) { pressed_ = PressableAt(screenPoint); }

void EventRouter::PointerUp(Vector2 screenPoint) {
    Button* pressed = pressed_.Get();
    // Cleared before the click runs, so a second release without a new press does nothing.
    pressed_.Reset();
    if (pressed != nullptr && PressableAt(screenPoint) == pressed) {
        FaultBarrier::Run(GetEngine().GetLog(), "click", pressed, [pressed] { pressed->Click(); });
    }
}

void EventRouter::Tap(Vector2 screenPoint) {
    PointerDown(screenPoint);
    PointerUp(screenPoint);
}
