#pragma once

#include <cstdint>

/// The saved player record. Created only by SaveSystemAdapter::LoadPlayerData.
class PlayerData {
  public:
    int32_t levelNumber = 0;      ///< index of the level being played, from 0 (shown as +1)
    float money = 0.0f;           ///< whole currency units; fractions occur
    int32_t incomeRateLevel = 0;  ///< income-rate upgrades bought
    int32_t soundOn = 0;          ///< 1 = on, 0 = off
    /// Settings panel: 1 = calmer looks (fewer, slower confetti and sparks, shorter trails).
    int32_t reducedMotion = 0;

    int32_t LevelNumber() const { return levelNumber; }
    void SetLevelNumber(int32_t value) { levelNumber = value; }
    float Money() const { return money; }
    void SetMoney(float value) { money = value; }
    int32_t IncomeRateLevel() const { return incomeRateLevel; }
    void SetIncomeRateLevel(int32_t value) { incomeRateLevel = value; }
    int32_t SoundOn() const { return soundOn; }
    void SetSoundOn(int32_t value) { soundOn = value; }
    int32_t ReducedMotion() const { return reducedMotion; }
    void SetReducedMotion(int32_t value) { reducedMotion = value; }

    bool operator==(const PlayerData&) const = default;
};
