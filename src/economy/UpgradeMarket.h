#pragma once

#include <cstdint>
#include <vector>

#include "economy/UpgradeMarketSettings.h"
#include "platform/scene/Component.h"

/// The four upgrade levels, the price of each next purchase and what a level is worth. Prices
/// come from the rows while rows remain and grow geometrically past them. Only the income level
/// is saved; the others start at 0 with every level of the game.
class UpgradeMarket : public Component, public UpgradeMarketSettings {
  public:
    void OnIncomeRateUpgrade();
    void OnRotationSpeedUpgrade() { ++speedLevel; }
    void OnSlapperAdd() { ++slapperLevel; }
    void OnMerge() { ++mergeLevel; }

    int32_t GetNextIncomeRateCost() const;
    int32_t GetNextRotationSpeedCost() const;
    int32_t GetAddSlapperCost() const;
    int32_t GetMergeSlapperCost() const;

    float GetIncomeRate() const { return CalculateIncomeRate(incomeRateLevel); }
    float GetNextIncomeRate() const { return CalculateIncomeRate(incomeRateLevel + 1); }
    float GetRotationSpeed() const { return CalculateRotationSpeed(speedLevel); }
    float CalculateIncomeRate(int32_t level) const;
    float CalculateRotationSpeed(int32_t level) const;

    /// Prices for `level` purchases beyond the last row.
    int32_t CalculateIncomeRateCost(int32_t level) const;
    int32_t CalculateRotationSpeedCost(int32_t level) const;
    int32_t CalculateAddSlapperCost(int32_t level) const;
    int32_t CalculateMergeCost(int32_t level) const;

    /// Derives each base cost from its last row (an empty list keeps the authored one).
    void Init();

    int32_t incomeRateLevel = 0;
    int32_t speedLevel = 0;
    int32_t slapperLevel = 0;
    int32_t mergeLevel = 0;

  protected:
    void OnCreate() override;
};

/// floor(factor^k x base) in 32-bit floats, held at 2147483647 above the 32-bit range.
int32_t GrownCost(float factor, int32_t k, int32_t base);
