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
        // The scene that earned it is being left. The persistent record survives the load; it
        // is looked for, not created, so that an engine shutting down builds nothing new.
        Engine* engine = Engine::Current();
        auto* records = engine != nullptr
                            ? engine->GetScene().FindComponentOfType<PlayerDataManager>()
                            : nullptr;
        if (records != nullptr && records->playerData != nullptr) {
            PlayerData& record = *records->playerData;
            record.money = record.money + amount;
            CurrencyManager::onMoneyUpdated.Raise(record.money);
            engine->Trace().Record("explosion", {{"payout", amount}});
        }
    };
}
