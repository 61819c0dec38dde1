/*
 * Checks that money changes go through the income rate where they should, land in the player's
 * record and are then announced. A plain listener logs each announced total, so the tests can
 * compare both the amounts and the number of announcements. The last test follows the event on to
 * the money counter's text.
 */
#include <gtest/gtest.h>

#include "economy/MoneyIndicator.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

// Global because the subscribed listener is a plain function with no state of its own; the fixture
// clears it before each test.
std::vector<float> g_announced;
void Listen(float money) { g_announced.push_back(money); }

class CurrencyManagerTest : public GameFixture {
  protected:
    CurrencyManagerTest() {
        g_announced.clear();
        CurrencyManager::onMoneyUpdated.Subscribe(&Listen);
    }
    CurrencyManager& currency = *CurrencyManager::Instance();
};

TEST_F(CurrencyManagerTest, EarningAppliesTheIncomeRate) {
    currency.UpdateIncomeRate(1.5f);
    float added = 0.0f;
    currency.AddMoney(2.0f, added);
    EXPECT_EQ(added, 3.0f);
    EXPECT_EQ(Record().money, 3.0f);
    currency.AddMoney(2.0f);
    // Direct money skips the rate: 2 * 1.5 twice makes 6, and 0.5 is added as it is.
    currency.AddDirectMoney(0.5f);
    EXPECT_EQ(Record().money, 6.5f);
    EXPECT_EQ(g_announced, (std::vector<float>{3.0f, 6.0f, 6.5f}));
    EXPECT_EQ(currency.CalculateActualIncome(4.0f), 6.0f);
}

TEST_F(CurrencyManagerTest, PurchasesTakeOnlyWhatCanBePaid) {
    Record().money = 10.0f;
    EXPECT_FALSE(currency.TryDecreaseMoney(10.5f));
    EXPECT_TRUE(g_announced.empty());
    EXPECT_TRUE(currency.TryDecreaseMoney(10.0f));
    EXPECT_EQ(Record().money, 0.0f);
    EXPECT_EQ(g_announced, (std::vector<float>{0.0f}));
}

TEST_F(CurrencyManagerTest, FirstFrameAnnouncesTheLoadedMoney) {
    Record().money = 42.0f;
    Step();
    EXPECT_EQ(g_announced, (std::vector<float>{42.0f}));
}

// Ignores the announced amount and reads the record instead, which shows whether the record was
// updated before the event.
struct Reader : Component {
    std::vector<float> seen;
    void Read(float) { seen.push_back(PlayerDataManager::PlayerData()->money); }
};

TEST_F(CurrencyManagerTest, SubscribersSeeTheRecordAlreadyUpdated) {
    auto& reader = scene().CreateObject("reader").AddComponent<Reader>();
    CurrencyManager::onMoneyUpdated.Subscribe(&reader, &Reader::Read);
    currency.AddDirectMoney(5.0f);
    CurrencyManager::onMoneyUpdated.Unsubscribe(&reader, &Reader::Read);
    EXPECT_EQ(reader.seen, (std::vector<float>{5.0f}));
}

TEST_F(CurrencyManagerTest, MoneyCounterShowsTheShortTextAndSubscribesOnce) {
    SceneObject& counter = scene().CreateObjectWith<RectTransform>("Money");
    Text& text = counter.AddComponent<Text>();
    // Inactive until moneyText is set, so the counter is not switched on without its text.
    counter.SetActive(false);
    auto& indicator = counter.AddComponent<MoneyIndicator>();
    indicator.moneyText = &text;
    counter.SetActive(true);
    Record().money = 12345.6f;
    Step();
    EXPECT_EQ(text.GetText(), "$12.3K");
    // If switching off did not unsubscribe, switching on again would raise the count to 3.
    counter.SetActive(false);
    counter.SetActive(true);
    EXPECT_EQ(CurrencyManager::onMoneyUpdated.Count(), 2u);  // the listener above and the counter
    currency.AddDirectMoney(2000000.0f);
    EXPECT_EQ(text.GetText(), "$2M");
}

}  // namespace
