#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

/// The money counter of the HUD: "$" and the short money text.
class MoneyIndicator : public Component {
  public:
    void UpdateMoneyText(float money);

    Ref<Text> moneyText;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
};
