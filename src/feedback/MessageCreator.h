#pragma once

#include <functional>

#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSingleton.h"

class RectTransform;

/// The scene's entry point for the three floating messages.
class MessageCreator : public SceneLocalSingleton<MessageCreator> {
  public:
    /// Authored: the screen panel under which slap and upgrade messages appear.
    Ref<SceneObject> messagesPanel;
    /// Authored: the money counter, parent and destination of the explosion payouts.
    Ref<SceneObject> moneyIndicator;

    /// The rect transforms of the two authored objects (nullptr when unset or destroyed).
    RectTransform* MessagesPanel() const;
    RectTransform* MoneyIndicator() const;

    /// The money just earned by a slap, rising from `worldPosition` (the contact point).
    void ShowSlapMoneyMessage(float moneyAmount, Vector3 worldPosition);
    /// The arrow over an upgrade button; `screenPos` is the button's world (screen) position.
    void ShowUpgradeMessage(Vector3 screenPos);
    /// A payout flying from `worldPosition` into the money counter; `callback` gets the whole
    /// amount once, on arrival.
    void ShowHeadExplodeMoneyMessage(float moneyAmount, Vector3 worldPosition,
                                     std::function<void(float)> callback);
};
