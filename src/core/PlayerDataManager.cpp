#include "core/PlayerDataManager.h"

#include <string>
#include <utility>
#include <vector>

#include "core/SaveSystemAdapter.h"
#include "platform/store/PreferenceStore.h"

::PlayerData* PlayerDataManager::PlayerData() {
    PlayerDataManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    // Covers a request that comes before OnCreate has loaded the record.
    if (manager->IsAlive() && !manager->playerData) {
        manager->Load();
    }
    return manager->playerData.get();
}

::PlayerData PlayerDataManager::LoadPlayerData() { return SaveSystemAdapter::LoadPlayerData(); }

void PlayerDataManager::SavePlayerData(const ::PlayerData& playerData) {
    SaveSystemAdapter::SavePlayerData(playerData);
}

bool PlayerDataManager::SaveIfChanged() {
    PlayerDataManager* manager = instance.Get();
    // An empty saved_ never equals a record, so after a failed disk write the next call goes on
    // even if nothing changed.
    if (manager == nullptr || !manager->playerData || *manager->playerData == manager->saved_) {
        return false;
    }
    // Save already marks the record as saved, which is why a failure below has to undo that.
    manager->Save();
    Engine* engine = Engine::Current();
    if (engine == nullptr || !engine->Store().Save()) {
        manager->saved_.reset();  // try again next time
        return false;
    }
    return true;
}

bool PlayerDataManager::ResetProgress() {
    PlayerDataManager* manager = Instance();
    Engine* engine = Engine::Current();
    if (manager == nullptr || engine == nullptr) {
        return false;
    }
    PreferenceStore& store = engine->Store();
    if (manager->playerData) {
        manager->Save();  // the copy holds the progress as it stands, not as last saved
    }
    if (!store.KeepCopy("before-reset")) {
        return false;
    }
    // Everything but the settings goes, whoever wrote it (a level's resume record too).
    store.DeleteAllBut(SaveSystemAdapter::settingsKeys);
    manager->Load();
    (void)store.Save();
    return true;
}

void PlayerDataManager::OnCreate() {
    PersistentSceneSingleton<PlayerDataManager>::OnCreate();
    // Even a duplicate that has just doomed itself loads, as the surviving one did.
    Load();
}

void PlayerDataManager::OnPause(bool paused) {
    if (paused && playerData) {
        Save();
    }
}

void PlayerDataManager::OnQuit() {
    if (playerData) {
        Save();
    }
}

void PlayerDataManager::Load() {
    // This replaces the object, so pointers handed out earlier by PlayerData() must not be used
    // afterwards.
    playerData = std::make_unique<::PlayerData>(SaveSystemAdapter::LoadPlayerData());
    saved_ = *playerData;
}

void PlayerDataManager::Save() {
    onSave.Raise();
    SaveSystemAdapter::SavePlayerData(*playerData);
    saved_ = *playerData;
}
