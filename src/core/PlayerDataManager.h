#pragma once

#include <memory>

#include "core/PlayerData.h"
#include "platform/scene/SceneSingleton.h"

/// Owns the player record for the whole run: it survives scene loads and is written to the
/// store only when the application is paused or quits.
class PlayerDataManager : public PersistentSceneSingleton<PlayerDataManager> {
  public:
    /// The current record, loaded on first need; nullptr only without an engine.
    static ::PlayerData* PlayerData();
    static ::PlayerData LoadPlayerData();
    static void SavePlayerData(const ::PlayerData& playerData);

    std::unique_ptr<::PlayerData> playerData;

  protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
};
