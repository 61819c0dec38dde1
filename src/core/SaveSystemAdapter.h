#pragma once

#include "core/PlayerData.h"
#include "platform/render/RenderQuality.h"

/// Maps the player record to keys of the preference store: the four of progress and the sound
/// switch, and the settings panel's choices beside them (absent in older saves, read as their
/// defaults).
struct SaveSystemAdapter {
    static constexpr const char* levelNumberKey = "levelNumber";
    static constexpr const char* moneyKey = "money";
    static constexpr const char* incomeRateLevelKey = "incomeRateLevel";
    static constexpr const char* soundOnKey = "soundOn";
    static constexpr const char* reducedMotionKey = "reducedMotion";
    /// The player's settings: what a reset of progress keeps. A new setting's key goes here.
    static constexpr const char* settingsKeys[] = {soundOnKey, reducedMotionKey,
                                                   RenderQuality::kKey.data()};

    /// A new record filled from the store; an absent key reads as the field's initial value,
    /// a value the game never writes as the nearest one it could have (PlayerDataLimits).
    static PlayerData LoadPlayerData();
    /// Writes every field to the store (in memory; the store reaches the disk on its save).
    static void SavePlayerData(const PlayerData& playerData);
};
