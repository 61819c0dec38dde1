#include "core/PlayerDataManager.h"

#include "core/SaveSystemAdapter.h"

::PlayerData* PlayerDataManager::PlayerData() {
    PlayerDataManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    if (manager->IsAlive() && !manager->playerData) {
        manager->playerData = std::make_unique<::PlayerData>(SaveSystemAdapter::LoadPlayerData());
    }
    return manager->playerData.get();
}

::PlayerData PlayerDataManager::LoadPlayerData() { return SaveSystemAdapter::LoadPlayerData(); }

void PlayerDataManager::SavePlayerData(const ::PlayerData& playerData) {
    SaveSystemAdapter::SavePlayerData(playerData);
}

void PlayerDataManager::OnCreate() {
    PersistentSceneSingleton<PlayerDataManager>::OnCreate();
    // Even a duplicate that has just doomed itself loads, as the surviving one did.
    playerData = std::make_unique<::PlayerData>(SaveSystemAdapter::LoadPlayerData());
}

void PlayerDataManager::OnPause(bool paused) {
    if (paused && playerData) {
        SaveSystemAdapter::SavePlayerData(*playerData);
    }
}

void PlayerDataManager::OnQuit() {
    if (playerData) {
        SaveSystemAdapter::SavePlayerData(*playerData);
    }
}
