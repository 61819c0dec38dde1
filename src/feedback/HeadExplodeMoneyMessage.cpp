#include "feedback/HeadExplodeMoneyMessage.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/TemplateLibrary.h"
#include "economy/MoneyRepresentationUtility.h"
#include "feedback/MessageCamera.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

using MotionTween::EasingType;
using namespace MotionTween::TransformAnimations;

namespace {
/// What the messages of one burst share: they hand the whole amount over once all have ended.
struct Burst {
    // Must be final before the first message ends, because the payout waits for endedAnimCount to
    // equal it.
    int32_t messageCount = 0;
    int32_t endedAnimCount = 0;
    float moneyAmount = 0.0f;
    std::function<void(float)> callback;
};
}  // namespace

void HeadExplodeMoneyMessage::ShowMessage(float moneyAmount, Vector3 worldPosition,
                                          Transform* parent, std::function<void(float)> callback) {
    Engine* engine = Engine::Current();
    // Without an engine the library is not looked up and stays null, so both cases take the
    // immediate payout below.
    TemplateLibrary* library = engine != nullptr ? TemplateLibrary::Instance() : nullptr;
    if (library == nullptr || library->headExplodeMoneyMessage.Empty()) {
        // Nothing to show it with; the payout must not be lost for that.
        if (callback) {
            callback(moneyAmount);
        }
        return;
    }
    const Vector3 screenPoint = MessageCamera::ToScreen(cam, *engine, worldPosition);

    // Shared ownership keeps the burst alive after this function returns, for as long as a message
    // still holds its end step.
    auto burst = std::make_shared<Burst>();
    burst->messageCount = 1;
    burst->moneyAmount = moneyAmount;
    burst->callback = std::move(callback);
    // Needs one entry per message, as the loop indexes it by message; the payout itself uses
    // burst->moneyAmount, so these amounts only feed the labels.
    const std::vector<float> dividedMoneyAmounts{moneyAmount};

    for (int32_t index = 0; index < burst->messageCount; ++index) {
        auto* message = library->headExplodeMoneyMessage.InstantiateAs<HeadExplodeMoneyMessage>(
            engine->GetScene(), screenPoint, math::kIdentity, parent);
        Ref<SceneObject> clone(message != nullptr ? &message->Object() : nullptr);
        // The clone is held as a Ref because its object may already be gone when this runs; the
        // counting below must happen either way.
        auto end = [clone, burst] {
            if (SceneObject* object = clone.Get()) {
                object->GetScene().Destroy(*object);
            }
            burst->endedAnimCount += 1;
            if (burst->endedAnimCount == burst->messageCount && burst->callback) {
                burst->callback(burst->moneyAmount);
            }
        };
        // A failed clone counts as a message that has ended, so the burst still completes and the
        // amount is paid.
        if (message == nullptr) {
            end();
            continue;
        }
        message->Prepare(dividedMoneyAmounts[static_cast<size_t>(index)]);
        const Vector3 v = GetRandomScatterVector(index, burst->messageCount);
        message->Animate(v, std::move(end));
    }
}

void HeadExplodeMoneyMessage::Prepare(float amount) {
    moneyAmount = amount;
    if (Text* text = moneyText.Get()) {
        text->SetText("$" + MoneyRepresentationUtility::ToMoneyRepresentation(moneyAmount, true));
    }
    localTransform = &GetTransform();
}

void HeadExplodeMoneyMessage::Animate(Vector3 scatterVector, std::function<void()> onEnd) {
    callback = std::move(onEnd);
    callbackIsMade = false;
    if (localTransform == nullptr) {
        localTransform = &GetTransform();
    }
    // The scatter is added to the starting local position, while the second phase aims at local
    // zero, which is the parent's origin.
    const Vector3 p = localTransform->LocalPosition();
    TransformExtension::TweenLocalPosition(
        *localTransform,
        MotionTween::MakeKeyframes(
            std::make_shared<LocalPositionKeyframe>(p + scatterVector, EasingType::EaseOutCubic,
                                                    animationFirstPhaseDuration),
            std::make_shared<LocalPositionKeyframe>(Vector3{0.0f}, EasingType::EaseInSine,
                                                    animationSecondPhaseDuration)))
        .Play();
    // Both tweens use the same two durations, 0.7 + 0.4 = 1.1 s in total. Only the scale tween
    // carries the callback, so the durations must stay equal for the payout to coincide with the
    // arrival.
    localTransform->SetLocalScale(animationReducedScale);
    TransformExtension::TweenLocalScale(
        *localTransform,
        MotionTween::MakeKeyframes(
            std::make_shared<LocalScaleKeyframe>(Vector3{1.0f}, EasingType::EaseOutSine,
                                                 animationFirstPhaseDuration),
            std::make_shared<LocalScaleKeyframe>(animationReducedScale, EasingType::EaseInCubic,
                                                 animationSecondPhaseDuration)))
        .Play()
        .SetCallback([this] { MakeCallback(); });
}

void HeadExplodeMoneyMessage::MakeCallback() {
    if (callbackIsMade) {
        return;
    }
    // Set first: the callback destroys this message, whose destruction must not run it again.
    callbackIsMade = true;
    if (callback) {
        callback();
    }
}

// After a landing the flag is already set and this does nothing; on an earlier destruction it is
// what runs the end step.
void HeadExplodeMoneyMessage::OnDestroy() { MakeCallback(); }

Vector3 HeadExplodeMoneyMessage::GetRandomScatterVector(int32_t index, int32_t total) {
    // Where the text flies is a look; its credit comes after a fixed delay either way.
    Random& random = Engine::Current()->GetCosmeticRandom();
    const float slice = 2.0f * maxScatterAngle / static_cast<float>(total);
    const float low = slice * static_cast<float>(index) - maxScatterAngle;
    const float angle = random.Range(low + scatterAngleMarginPercent * slice,
                                     low + slice - scatterAngleMarginPercent * slice);
    const float length = random.Range(scatterLengthMin, scatterLengthMax);
    const float radians = angle * math::kDegToRad;
    return Vector3{-length * std::sin(radians), length * std::cos(radians), 0.0f};
}
