#include "feedback/UpgradeMessage.h"

#include "core/TemplateLibrary.h"
#include "motion_tween/GraphicAnimations.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using MotionTween::EasingType;
using MotionTween::GraphicAnimations::GraphicExtension;
using MotionTween::TransformAnimations::TransformExtension;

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
    auto& rise = TransformExtension::TweenPosition(own, p + Vector3{0.0f, ascentAmount, 0.0f},
                                                   EasingType::EaseOutSine, animationDuration);
    rise.Play();
    auto end = [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    };
    Image* arrow = arrowImage.Get();
    if (arrow == nullptr) {
        // No picture to fade: the message still ends when its rise does.
        rise.SetCallback(std::move(end));
        return;
    }
    GraphicExtension::TweenFade(*arrow, 0.0f, EasingType::EaseOutSine, animationDuration)
        .SetCallback(std::move(end))
        .Play();
}
