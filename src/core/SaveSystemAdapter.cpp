#include "core/SaveSystemAdapter.h"

#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

PlayerData SaveSystemAdapter::LoadPlayerData() {
    PlayerData record;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return record;
    }
    PreferenceStore& store = engine->Store();
    record.levelNumber = store.GetInt(levelNumberKey, record.levelNumber);
    record.money = store.GetFloat(moneyKey, record.money);
    record.incomeRateLevel = store.GetInt(incomeRateLevelKey, record.incomeRateLevel);
    record.soundOn = store.GetInt(soundOnKey, record.soundOn);
    return record;
}

void SaveSystemAdapter::SavePlayerData(const PlayerData& playerData) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    PreferenceStore& store = engine->Store();
    store.SetInt(levelNumberKey, playerData.levelNumber);
    store.SetFloat(moneyKey, playerData.money);
    store.SetInt(incomeRateLevelKey, playerData.incomeRateLevel);
    store.SetInt(soundOnKey, playerData.soundOn);
}
