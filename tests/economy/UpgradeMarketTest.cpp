/*
 * Checks the market's arithmetic without a panel: prices taken from rows, prices grown past them,
 * the cap at the 32-bit limit, and rates that rise by a fixed amount per level. Each load of
 * "Main" builds and configures a new market, which lets the last case tell the level kept in the
 * record from those that start over.
 */
#include <gtest/gtest.h>

#include "economy/UpgradeMarket.h"
#include "support/GameFixture.h"

namespace {

class UpgradeMarketTest : public GameFixture {
  protected:
    UpgradeMarketTest() {
        // Runs on every load and points market at the new component, so cases can keep using the
        // member after a reload.
        buildMain = [this](Scene& s) {
            SceneObject& object = s.CreateObject("Market");
            // Inactive while it is configured, so that the market comes alive with its rows and
            // rates already set.
            object.SetActive(false);
            market = &object.AddComponent<UpgradeMarket>();
            Configure(*market);
            object.SetActive(true);
        };
        engine.LoadScene("Main");
    }

    static void Configure(UpgradeMarket& m) {
        m.startIncomeRate = 1.0f;
        m.incomeRateChangeRate = 0.25f;
        m.startRotationSpeed = 1.0f;
        m.rotationSpeedChangeRate = 0.1f;
        m.incomeRateLevels = {{10}, {20}, {40}};
        m.incomeRateCostChangeRate = 1.5f;
        m.speedLevels = {{5}};
        m.rotationSpeedCostChangeRate = 2.0f;
        m.addSlapperBaseCost = 100;
        m.addSlapperCostChangeRate = 2.0f;
        m.mergeLevels = {{2000000000}};
        m.mergeSlapperCostChangeRate = 3.0f;
    }

    UpgradeMarket* market = nullptr;
};

TEST_F(UpgradeMarketTest, PricesFollowTheRowsThenGrowFromTheLastOne) {
    std::vector<int32_t> prices;
    // Three prices come from the rows; after that each is 1.5 times the one before: 40, 60, 90,
    // 135. The base cost of 60 is the first grown price, 40 x 1.5.
    for (int i = 0; i < 6; ++i) {
        prices.push_back(market->GetNextIncomeRateCost());
        market->OnIncomeRateUpgrade();
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{10, 20, 40, 60, 90, 135}));
    EXPECT_EQ(market->incomeRateBaseCost, 60);
}

TEST_F(UpgradeMarketTest, EmptyRowsUseTheAuthoredBaseCost) {
    std::vector<int32_t> prices;
    // With no rows at all, growth starts from the base cost at level 0: 100, then 100 x 2, then
    // 100 x 4.
    for (int i = 0; i < 3; ++i) {
        prices.push_back(market->GetAddSlapperCost());
        market->OnSlapperAdd();
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{100, 200, 400}));
}

TEST_F(UpgradeMarketTest, PricesAreHeldAtTheLargest32BitValue) {
    market->OnMerge();  // past the only row: floor(3 x 2e9) does not fit
    EXPECT_EQ(market->GetMergeSlapperCost(), 2147483647);
    // Rate, number of steps, base: 60 x 1.5^100 is far out of range and is capped, while 1000 x
    // 1.1^3 gives 1331.
    EXPECT_EQ(GrownCost(1.5f, 100, 60), 2147483647);
    EXPECT_EQ(GrownCost(1.1f, 3, 1000), 1331);
}

TEST_F(UpgradeMarketTest, BenefitsAreLinearInTheLevel) {
    EXPECT_EQ(market->GetIncomeRate(), 1.0f);
    EXPECT_EQ(market->GetNextIncomeRate(), 1.25f);
    EXPECT_EQ(CurrencyManager::Instance()->incomeRate, 1.0f);
    market->OnRotationSpeedUpgrade();
    market->OnRotationSpeedUpgrade();
    market->OnRotationSpeedUpgrade();
    // Written as the same float expression, start plus change times level, because the comparison
    // is exact.
    EXPECT_EQ(market->GetRotationSpeed(), 1.0f + 0.1f * 3.0f);
    EXPECT_EQ(market->GetNextRotationSpeedCost(), 40);  // rows [5], then 10, 20, 40
}

TEST_F(UpgradeMarketTest, OnlyTheIncomeLevelCarriesIntoTheNextLevel) {
    market->OnIncomeRateUpgrade();
    market->OnRotationSpeedUpgrade();
    market->OnSlapperAdd();
    EXPECT_EQ(Record().incomeRateLevel, 1);
    // The new market reads income level 1 from the record, so it asks 20 and sets the rate to 1 +
    // 0.25; speed and slapper prices are back at their first values.
    engine.LoadScene("Main");
    EXPECT_EQ(market->incomeRateLevel, 1);
    EXPECT_EQ(market->GetNextIncomeRateCost(), 20);
    EXPECT_EQ(market->GetNextRotationSpeedCost(), 5);
    EXPECT_EQ(market->GetAddSlapperCost(), 100);
    EXPECT_EQ(CurrencyManager::Instance()->incomeRate, 1.25f);
}

}  // namespace
