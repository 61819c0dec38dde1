#include "core/SaveSystemAdapter.h"

#include "core/PlayerDataLimits.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

PlayerData SaveSystemAdapter::LoadPlayerData() {
    PlayerData record;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return record;
    }
    PreferenceStore& store = engine->Store();
    Log& log = engine->GetLog();
    record.levelNumber = PlayerDataLimits::Level(
        levelNumberKey, store.GetInt(levelNumberKey, record.levelNumber), log);
    record.money = PlayerDataLimits::Money(moneyKey, store.GetFloat(moneyKey, record.money), log);
    record.incomeRateLevel = PlayerDataLimits::Level(
        incomeRateLevelKey, store.GetInt(incomeRateLevelKey, record.incomeRateLevel), log);
    record.soundOn = store.GetInt(soundOnKey, record.soundOn);
    // A switch: anything but 1 reads as off, as the game only ever writes 0 or 1.
    record.reducedMotion = store.GetInt(reducedMotionKey, record.reducedMotion) == 1 ? 1 : 0;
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
    store.SetInt(reducedMotionKey, playerData.reducedMotion);
}
