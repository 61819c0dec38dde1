#pragma once

#include <memory>
#include <optional>

#include "core/PlayerData.h"
#include "platform/scene/Event.h"
#include "platform/scene/SceneSingleton.h"

/// Owns the player record for the whole run: it survives scene loads and is written to the
/// store when the application is paused or quits, and by SaveIfChanged.
class PlayerDataManager : public PersistentSceneSingleton<PlayerDataManager> {
  public:
    /// The current record, loaded on first need; nullptr only without an engine.
    static ::PlayerData* PlayerData();
    static ::PlayerData LoadPlayerData();
    static void SavePlayerData(const ::PlayerData& playerData);
    /// Writes the record to the store and the store to disk if the record changed since it was
    /// loaded or last saved. A desktop can end without a pause (a crash, a power cut, a killed
    /// login), so the window calls this every 30 s. True when it wrote.
    static bool SaveIfChanged();
    /// Starts the player over: keeps a copy of the save beside it, then sets the store and the
    /// record back to a fresh install's, keeping only the settings (SaveSystemAdapter::
    /// settingsKeys), and writes the store. False, with nothing changed, when the copy could
    /// not be written (the log says why).
    static bool ResetProgress();

    std::unique_ptr<::PlayerData> playerData;

    /// Raised at every save, before the record goes to the store, so that what is saved beside
    /// it (the level's resume record) goes with the same write.
    inline static Event<> onSave;

  protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

  private:
    void Load();
    void Save();

    /// The record as last loaded or saved; empty after a save that did not reach the disk.
    std::optional<::PlayerData> saved_;
};
