#pragma once

#include "core/PlayerData.h"

/// Maps the player record to four keys of the preference store.
struct SaveSystemAdapter {
    static constexpr const char* levelNumberKey = "levelNumber";
    static constexpr const char* moneyKey = "money";
    static constexpr const char* incomeRateLevelKey = "incomeRateLevel";
    static constexpr const char* soundOnKey = "soundOn";

    /// A new record filled from the store; an absent key reads as the field's initial value,
    /// a value the game never writes as the nearest one it could have (PlayerDataLimits).
    static PlayerData LoadPlayerData();
    /// Writes the four fields to the store (in memory; the store reaches the disk on its save).
    static void SavePlayerData(const PlayerData& playerData);
};
