/*
 * Forwards the scene's message requests to the classes that show them, adding the parent each one
 * needs. The parent is resolved from its authored object again on each call, so nothing here holds
 * a raw pointer between messages.
 */
#include "feedback/MessageCreator.h"

#include "feedback/HeadExplodeMoneyMessage.h"
#include "feedback/SlapMoneyMessage.h"
#include "feedback/UpgradeMessage.h"
#include "platform/ui/RectTransform.h"

namespace {
// The pointer form of dynamic_cast yields nullptr for a plain Transform, so an object outside the
// UI counts as unset.
RectTransform* RectOf(const Ref<SceneObject>& object) {
    SceneObject* target = object.Get();
    return target != nullptr ? dynamic_cast<RectTransform*>(&target->GetTransform()) : nullptr;
}
}  // namespace

RectTransform* MessageCreator::MessagesPanel() const { return RectOf(messagesPanel); }
RectTransform* MessageCreator::MoneyIndicator() const { return RectOf(moneyIndicator); }

void MessageCreator::ShowSlapMoneyMessage(float moneyAmount, Vector3 worldPosition) {
    SlapMoneyMessage::ShowMessage(moneyAmount, worldPosition, MessagesPanel());
}

void MessageCreator::ShowUpgradeMessage(Vector3 screenPos) {
    UpgradeMessage::ShowMessage(screenPos, MessagesPanel());
}

void MessageCreator::ShowHeadExplodeMoneyMessage(float moneyAmount, Vector3 worldPosition,
                                                 std::function<void(float)> callback) {
    HeadExplodeMoneyMessage::ShowMessage(moneyAmount, worldPosition, MoneyIndicator(),
                                         std::move(callback));
}
