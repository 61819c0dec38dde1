#pragma once

#include <cstdint>
#include <vector>

/// Authored price rows, one record each.
struct IncomeRateLevel {
    int32_t cost = 0;
};
struct SpeedLevel {
    int32_t cost = 0;
};
struct SlapperLevel {
    int32_t cost = 0;
};
struct MergeLevel {
    int32_t cost = 0;
};

/// What a designer authors of the upgrade market: the starting rates and their steps, the price
/// rows, and how prices grow past the rows. The tuning file's reader fills it and the market
/// takes it whole.
struct UpgradeMarketSettings {
    float startIncomeRate = 1.0f;
    float incomeRateChangeRate = 0.0f;
    float startRotationSpeed = 1.0f;  ///< only applied from the first speed purchase on
    float rotationSpeedChangeRate = 0.0f;
    std::vector<IncomeRateLevel> incomeRateLevels;  ///< price rows, index = level
    std::vector<SpeedLevel> speedLevels;
    std::vector<SlapperLevel> slapperLevels;
    std::vector<MergeLevel> mergeLevels;
    float incomeRateCostChangeRate = 0.0f;  ///< growth of a price past its rows, per purchase
    float rotationSpeedCostChangeRate = 0.0f;
    float addSlapperCostChangeRate = 0.0f;
    float mergeSlapperCostChangeRate = 0.0f;
    int32_t incomeRateBaseCost = 0;  ///< used only when its row list is empty
    int32_t rotationSpeedBaseCost = 0;
    int32_t addSlapperBaseCost = 0;
    int32_t mergeBaseCost = 0;
};
