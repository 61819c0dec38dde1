/*
 * Shows the money from a slap as a short-lived clone of a template. ShowMessage projects the world
 * point to the screen, creates the clone there, fills in the text and starts the animation, whose
 * end callback destroys the clone.
 */
#include "feedback/SlapMoneyMessage.h"

#include "core/TemplateLibrary.h"
#include "economy/MoneyRepresentationUtility.h"
#include "feedback/MessageCamera.h"
#include "feedback/RiseAndFade.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

using MotionTween::EasingType;

void SlapMoneyMessage::ShowMessage(float moneyAmount, Vector3 worldPosition, Transform* parent) {
    Engine* engine = Engine::Current();
    TemplateLibrary* library = TemplateLibrary::Instance();
    if (engine == nullptr || library == nullptr) {
        return;
    }
    const Vector3 screenPoint = MessageCamera::ToScreen(cam, *engine, worldPosition);
    auto* message = library->slapMoneyMessage.InstantiateAs<SlapMoneyMessage>(
        engine->GetScene(), screenPoint, math::kIdentity, parent);
    if (message == nullptr) {
        return;
    }
    message->Prepare(moneyAmount);
    // The callback holds a Ref and not the raw pointer, because the clone may be destroyed by
    // something else before the animation ends; Get then gives nullptr and nothing is destroyed
    // twice.
    Ref<SceneObject> clone(message->Object());
    message->Animate(200.0f, 50.0f, [clone] {
        if (SceneObject* object = clone.Get()) {
            object->GetScene().Destroy(*object);
        }
    });
}

void SlapMoneyMessage::Prepare(float moneyAmount) {
    if (Text* text = moneyText.Get()) {
        text->SetText("$" + MoneyRepresentationUtility::ToMoneyRepresentation(moneyAmount, true));
    }
}

void SlapMoneyMessage::Animate(float ascendUnits, float forwardOffset,
                               std::function<void()> callback) {
    Transform& own = GetTransform();
    const Vector3 p = own.Position();
    // On a screen 960 high, 200 ascend units become 200 / 1920 * 960 = 100, and a forward offset
    // of 50 becomes 25.
    const float h = static_cast<float>(GetEngine().ScreenHeight());
    // A share of the screen height, so the rise looks the same on every screen.
    const Vector3 target =
        p + math::kUp * ascendUnits / 1920.0f * h + math::kForward * forwardOffset / 1920.0f * h;
    RiseAndFade(own, target, moneyText.Get(), EasingType::EaseInQuint, animationDuration,
                std::move(callback));
}
