/*
 * Shows the money total by listening to CurrencyManager while active.
 */
#include "economy/MoneyIndicator.h"

#include "core/PlayerDataManager.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyRepresentationUtility.h"

void MoneyIndicator::UpdateMoneyText(float money) {
    if (Text* text = moneyText.Get()) {
        text->SetText("$" + MoneyRepresentationUtility::ToMoneyRepresentation(money, true));
    }
}

void MoneyIndicator::OnActivate() {
    CurrencyManager::onMoneyUpdated.Subscribe(this, &MoneyIndicator::UpdateMoneyText);
}

void MoneyIndicator::OnDeactivate() {
    // The event is static and can outlive this component, so the subscription has to end here.
    CurrencyManager::onMoneyUpdated.Unsubscribe(this, &MoneyIndicator::UpdateMoneyText);
}

// Reads the record directly, so the text does not depend on which component has its first frame
// first.
void MoneyIndicator::OnFirstFrame() { UpdateMoneyText(PlayerDataManager::PlayerData()->money); }
