/*
 * Prices the four upgrades and turns levels into an income rate and a rotation speed. Each price
 * getter feeds its own level, rows, growth factor and base cost to NextCost, which reads a row
 * while one exists and otherwise grows the base through GrownCost. Init has to run before a price
 * past the rows is asked for, because it derives those bases; OnCreate does so after loading the
 * income level.
 */
#include "economy/UpgradeMarket.h"

#include <cmath>
#include <limits>

#include "core/PlayerDataManager.h"
#include "economy/CurrencyManager.h"

namespace {

// The range is tested before the cast because converting an out-of-range float to int32_t is
// undefined. The upper bound is 2^31, as a float cannot hold 2147483647 exactly.
int32_t FloorToCost(float value) {
    const float floored = std::floor(value);
    if (!(floored < 2147483648.0f)) {
        return std::numeric_limits<int32_t>::max();  // also NaN: never a negative price
    }
    if (floored < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(floored);
}

// With three rows, level 2 reads the last row, level 3 gives the base itself (k = 0) and level 4
// the base times the factor. The level must not be negative, since it is used as an index.
template <class Row>
int32_t NextCost(int32_t level, const std::vector<Row>& rows, float factor, int32_t base) {
    const auto n = static_cast<int32_t>(rows.size());
    if (level < n) {
        return rows[static_cast<size_t>(level)].cost;
    }
    return GrownCost(factor, level - n, base);
}

// The base is already one growth step past the last row: a last cost of 100 with factor 1.5 gives
// 150. It is read from the rows alone, so repeating Init does not compound it.
template <class Row>
void DeriveBase(const std::vector<Row>& rows, float factor, int32_t& base) {
    if (!rows.empty()) {
        base = FloorToCost(factor * static_cast<float>(rows.back().cost));
    }
}

}  // namespace

// For factor 1.5, k 2 and base 150 this is 2.25 x 150 = 337.5, floored to 337.
int32_t GrownCost(float factor, int32_t k, int32_t base) {
    const auto power =
        static_cast<float>(std::pow(static_cast<double>(factor), static_cast<double>(k)));
    return FloorToCost(power * static_cast<float>(base));
}

void UpgradeMarket::OnCreate() {
    incomeRateLevel = PlayerDataManager::PlayerData()->incomeRateLevel;
    // The rate depends on the level just loaded but not on any base cost, so it can be sent before
    // Init.
    CurrencyManager::Instance()->UpdateIncomeRate(GetIncomeRate());
    Init();
}

void UpgradeMarket::Init() {
    DeriveBase(incomeRateLevels, incomeRateCostChangeRate, incomeRateBaseCost);
    DeriveBase(speedLevels, rotationSpeedCostChangeRate, rotationSpeedBaseCost);
    DeriveBase(slapperLevels, addSlapperCostChangeRate, addSlapperBaseCost);
    DeriveBase(mergeLevels, mergeSlapperCostChangeRate, mergeBaseCost);
}

void UpgradeMarket::OnIncomeRateUpgrade() {
    ++incomeRateLevel;
    PlayerDataManager::PlayerData()->incomeRateLevel = incomeRateLevel;
}

int32_t UpgradeMarket::GetNextIncomeRateCost() const {
    return NextCost(incomeRateLevel, incomeRateLevels, incomeRateCostChangeRate,
                    incomeRateBaseCost);
}
int32_t UpgradeMarket::GetNextRotationSpeedCost() const {
    return NextCost(speedLevel, speedLevels, rotationSpeedCostChangeRate, rotationSpeedBaseCost);
}
int32_t UpgradeMarket::GetAddSlapperCost() const {
    return NextCost(slapperLevel, slapperLevels, addSlapperCostChangeRate, addSlapperBaseCost);
}
int32_t UpgradeMarket::GetMergeSlapperCost() const {
    return NextCost(mergeLevel, mergeLevels, mergeSlapperCostChangeRate, mergeBaseCost);
}

float UpgradeMarket::CalculateIncomeRate(int32_t level) const {
    return startIncomeRate + incomeRateChangeRate * static_cast<float>(level);
}
float UpgradeMarket::CalculateRotationSpeed(int32_t level) const {
    return startRotationSpeed + rotationSpeedChangeRate * static_cast<float>(level);
}

int32_t UpgradeMarket::CalculateIncomeRateCost(int32_t level) const {
    return GrownCost(incomeRateCostChangeRate, level, incomeRateBaseCost);
}
int32_t UpgradeMarket::CalculateRotationSpeedCost(int32_t level) const {
    return GrownCost(rotationSpeedCostChangeRate, level, rotationSpeedBaseCost);
}
int32_t UpgradeMarket::CalculateAddSlapperCost(int32_t level) const {
    return GrownCost(addSlapperCostChangeRate, level, addSlapperBaseCost);
}
int32_t UpgradeMarket::CalculateMergeCost(int32_t level) const {
    return GrownCost(mergeSlapperCostChangeRate, level, mergeBaseCost);
}
