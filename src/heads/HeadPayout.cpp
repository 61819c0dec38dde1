#include "heads/HeadPayout.h"

#include "core/PlayerDataManager.h"
#include "economy/CurrencyManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/EventTrace.h"

std::function<void(float)> HeadPayout::CreditTo(CurrencyManager* currency) {
    return [manager = Ref<CurrencyManager>(currency)](float amount) {
        if (CurrencyManager* live = manager.Get()) {
            live->AddDirectMoney(amount);
            live->GetEngine().Trace().Record("explosion", {{"payout", amount}});
            return;
        }
        if (PlayerData* record = PlayerDataManager::PlayerData()) {
            record->money = record->money + amount;
            CurrencyManager::onMoneyUpdated.Raise(record->money);
            Engine::Current()->Trace().Record("explosion", {{"payout", amount}});
        }
    };
}
