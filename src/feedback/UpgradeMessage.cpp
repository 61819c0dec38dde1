/*
 * Clones the upgrade arrow at the given position, lets it rise and fade, and destroys the clone
 * when the animation reports its end. Without an engine, a template library or a clone, the call
 * does nothing.
 */
#include "feedback/UpgradeMessage.h"

#include "core/TemplateLibrary.h"
#include "feedback/RiseAndFade.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using MotionTween::EasingType;

void UpgradeMessage::ShowMessage(Vector3 position, RectTransform* parent) {
    Engine* engine = Engine::Current();
    TemplateLibrary* library = engine != nullptr ? TemplateLibrary::Instance() : nullptr;
    if (library == nullptr) {
        return;
    }
    auto* message = library->upgradeMessage.InstantiateAs<UpgradeMessage>(
        engine->GetScene(), position, math::kIdentity, parent);
    if (message == nullptr) {
        return;
    }
    // Captured as a Ref, so a clone that is already gone when the fade ends is simply skipped.
    Ref<SceneObject> clone(message->Object());
    message->Animate([clone] {
        if (SceneObject* object = clone.Get()) {
            object->GetScene().Destroy(*object);
        }
    });
}

void UpgradeMessage::Animate(std::function<void()> callback) {
    Transform& own = GetTransform();
    const Vector3 p = own.Position();
    // The rise is a fixed 200 units, not scaled by the screen height.
    RiseAndFade(own, p + Vector3{0.0f, ascentAmount, 0.0f}, arrowImage.Get(),
                EasingType::EaseOutSine, animationDuration, std::move(callback));
}
