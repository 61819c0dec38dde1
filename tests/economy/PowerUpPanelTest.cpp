/*
 * Drives the whole panel through the manager's click handlers and compares money, prices, labels,
 * grey states and the ring after each step. The PowerUpPanel cases start a level first, because
 * affordability is worked out when money changes and not when a price does; several cases
 * therefore add money just to bring the grey states up to date. The PowerUpButtonTexts cases leave
 * the panel inactive and call the buttons directly. Amounts are chosen to hit a price exactly or
 * fall just short of it.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "economy/PanelFixture.h"
#include "feedback/MessageCreator.h"
#include "feedback/UpgradeMessage.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using T = SlapperType;

class PowerUpPanel : public PanelFixture {
  protected:
    CurrencyManager& Currency() { return *CurrencyManager::Instance(); }
    /// Buys hands until the ring holds `count` slappers (money is topped up for each).
    void BuyHandsUpTo(int32_t count) {
        // Adding exactly the current price makes the next click affordable whatever money was
        // there, and the money change also refreshes the button. The count must stay within the
        // ring's limit of eight, or the loop has no way to reach it.
        while (rotor->GetSlapperCount() < count) {
            Currency().AddDirectMoney(static_cast<float>(market->GetAddSlapperCost()));
            manager->OnAddSlapperButtonClick();
        }
    }
};

TEST_F(PowerUpPanel, EveryLevelStartsWithOneHandAndTheButtonsShowLevelsAndPrices) {
    // Saved levels count from 0 and labels from 1: level 1 reads "Lvl 2", asks the second row's 20
    // and gives a rate of 1 + 0.5 x 1 = 1.5.
    Record().incomeRateLevel = 1;
    StartLevel(0.0f);
    EXPECT_EQ(Ring(), (std::vector<T>{T::Hand}));
    EXPECT_EQ(income->levelText->GetText(), "Lvl 2");
    EXPECT_EQ(income->costText->GetText(), "$ 20");
    EXPECT_EQ(speed->levelText->GetText(), "Lvl 1");
    EXPECT_EQ(speed->costText->GetText(), "$ 15");
    EXPECT_EQ(add->levelText->GetText(), "");  // its level is not shown
    EXPECT_EQ(add->costText->GetText(), "$ 5");
    EXPECT_EQ(merge->costText->GetText(), "$ 50");
    // A single hand has no partner to merge with, so the button is hidden and takes no input,
    // though its price is already written.
    EXPECT_FALSE(merge->IsButtonVisible());
    EXPECT_FALSE(merge->canvasGroup->Interactable());
    EXPECT_FALSE(merge->canvasGroup->BlocksInput());
    EXPECT_EQ(Currency().incomeRate, 1.5f);
    // The currency manager's first frame greyed out everything that 0 cannot pay.
    EXPECT_TRUE(Grey(*income) && Grey(*speed) && Grey(*add) && Grey(*merge));
}

TEST_F(PowerUpPanel, AffordabilityFollowsEveryMoneyChangeHiddenMergeButtonIncluded) {
    StartLevel(0.0f);
    Currency().AddDirectMoney(12.0f);
    EXPECT_TRUE(Usable(*income));  // 10
    EXPECT_TRUE(Grey(*speed));     // 15
    EXPECT_TRUE(Usable(*add));     // 5
    EXPECT_TRUE(Grey(*merge));     // 50
    // 12 + 38 = 50, exactly the merge price: having just enough counts as affordable. Being
    // affordable does not show the button, since there is still only one hand.
    Currency().AddDirectMoney(38.0f);
    EXPECT_TRUE(Usable(*speed));
    EXPECT_TRUE(Usable(*merge));
    EXPECT_FALSE(merge->IsButtonVisible());
}

TEST_F(PowerUpPanel, AfterAPurchaseTheGreyStatesReflectTheOldPricesUntilTheNextMoneyChange) {
    // 25 pays the first income price of 10 and leaves 15, which is less than the following price
    // of 20.
    StartLevel(25.0f);
    manager->OnUpgradeIncomeButtonClick();
    EXPECT_EQ(Record().money, 15.0f);
    EXPECT_EQ(Record().incomeRateLevel, 1);
    EXPECT_EQ(Currency().incomeRate, 1.5f);
    EXPECT_EQ(income->levelText->GetText(), "Lvl 2");
    EXPECT_EQ(income->costText->GetText(), "$ 20");
    // Worked out against the price of 10 before the purchase, though 20 is now asked.
    EXPECT_TRUE(Usable(*income));
    manager->OnUpgradeIncomeButtonClick();  // a click in between takes no money
    EXPECT_EQ(Record().money, 15.0f);
    EXPECT_EQ(market->incomeRateLevel, 1);
    // AddMoney applies the income rate and hands back what was credited: 2 x 1.5 = 3, which brings
    // the money from 15 to 18.
    float earned = 0.0f;
    Currency().AddMoney(2.0f, earned);  // the very next slap earns at the new rate
    EXPECT_EQ(earned, 3.0f);
    EXPECT_TRUE(Grey(*income));  // 18 < 20, now that money has changed

    // 18 covers the speed price of 15 and leaves 3; the rotor takes the new speed of 1 + 0.25 at
    // once, without a frame in between.
    manager->OnUpgradeSpeedButtonClick();
    EXPECT_EQ(Record().money, 3.0f);
    EXPECT_EQ(rotor->rotationSpeed, 1.25f);
    EXPECT_EQ(speed->levelText->GetText(), "Lvl 2");
    EXPECT_EQ(speed->costText->GetText(), "$ 30");
}

TEST_F(PowerUpPanel, BuyingHandsShowsTheMergeButtonAndStopsAtTheLimitWithMax) {
    StartLevel(0.0f);
    Currency().AddDirectMoney(5.0f);
    manager->OnAddSlapperButtonClick();
    EXPECT_EQ(Ring(), (std::vector<T>{T::Hand, T::Hand}));
    EXPECT_TRUE(merge->IsButtonVisible());
    EXPECT_EQ(add->costText->GetText(), "$ 6");
    EXPECT_EQ(Record().money, 0.0f);

    // Five purchases at 6 to 10, each topped up by its own price, so the money is back at 0 and
    // the next price is 11.
    BuyHandsUpTo(7);
    EXPECT_EQ(add->costText->GetText(), "$ 11");
    Currency().AddDirectMoney(11.0f);
    manager->OnAddSlapperButtonClick();
    EXPECT_EQ(rotor->GetSlapperCount(), 8);
    EXPECT_TRUE(Grey(*add));
    EXPECT_EQ(add->costText->GetText(), "MAX");
    // The flag tells the maxed state apart from a button that is grey only for lack of money.
    EXPECT_TRUE(add->maxTextActive);
    Currency().AddDirectMoney(100000.0f);  // money changes leave it grey and maxed
    EXPECT_TRUE(Grey(*add));
    EXPECT_EQ(add->costText->GetText(), "MAX");
}

TEST_F(PowerUpPanel, AMergeAtTheLimitReleasesTheAddButtonEvenWhenItsPriceIsNotAffordable) {
    StartLevel(0.0f);
    BuyHandsUpTo(8);
    Settle();
    ASSERT_TRUE(Grey(*add));
    // Brings the money to exactly 50 whatever the purchases left, so that the merge leaves 0.
    Currency().AddDirectMoney(50.0f - Record().money);
    manager->OnMergeButtonClick();
    EXPECT_EQ(Record().money, 0.0f);
    EXPECT_EQ(rotor->GetSlapperCount(), 7);  // six on the ring and the coming result
    // Hidden although six hands are still on the ring: whether another merge is possible is
    // settled when this one ends.
    EXPECT_FALSE(merge->IsButtonVisible());
    EXPECT_EQ(merge->costText->GetText(), "$ 60");
    EXPECT_TRUE(Usable(*add));  // at once, with nothing to pay 1500 with
    EXPECT_FALSE(add->maxTextActive);
    EXPECT_EQ(add->costText->GetText(), "$ 1.5K");
    manager->OnAddSlapperButtonClick();  // a click in between takes nothing and adds nothing
    EXPECT_EQ(rotor->GetSlapperCount(), 7);
    // Any money change works the state out again, and 1 does not cover 1500.
    Currency().AddDirectMoney(1.0f);
    EXPECT_TRUE(Grey(*add));
}

TEST_F(PowerUpPanel, TheMergeEndUsesTheIndexAndHolderTheRotorWroteAndTheTypeReadBefore) {
    StartLevel(0.0f);
    // Ring [Pan, Hand, Kick, Hand] after the panel's own first hand at index 0 is replaced.
    Slapper* first = rotor->Slappers()[0].Get();
    ASSERT_NE(first, nullptr);
    rotor->RemoveSlapper(first);
    first->Object().GetScene().Destroy(first->Object());
    // Four slappers stand 90 degrees apart, so the hands at indices 1 and 3 face 90 and 270. They
    // are not neighbours, which makes the index and the holder's facing distinct values to check.
    for (T type : {T::Pan, T::Hand, T::Kick, T::Hand}) {
        rotor->AddSlapper(creator->CreateSlapper(type));
    }
    Settle();
    // The slappers were added straight to the rotor, past the manager, so the manager has to be
    // told to look for a pair.
    manager->CheckForMergability();
    ASSERT_TRUE(merge->IsButtonVisible());
    Currency().AddDirectMoney(50.0f);
    manager->OnMergeButtonClick();
    // Two hands make a kick. It goes in at index 1, the place of the first hand, which turns the
    // remaining [Pan, Kick] into [Pan, Kick, Kick].
    EXPECT_EQ(manager->newType, T::Kick);
    EXPECT_EQ(manager->mergeIndex, 1);
    ASSERT_TRUE(manager->mergeParent);
    EXPECT_NE(manager->mergeParent.Get(), &manager->Object());
    const float holderFacing = manager->mergeParent->GetTransform().LocalEulerAngles().y;
    EXPECT_NEAR(holderFacing, 180.0f, 1e-3f);  // between the slots at 90 and 270
    EXPECT_FALSE(merge->IsButtonVisible());
    // Stops on the very frame the merge ends. Settle would run on and let the new slapper turn
    // away from the holder's facing before it is compared.
    while (rotor->merging) {
        Step(1, 0.125f);
    }
    ASSERT_EQ(Ring(), (std::vector<T>{T::Pan, T::Kick, T::Kick}));
    // It starts where the holder faces and turns to its slot from there.
    EXPECT_NEAR(rotor->Slappers()[1]->GetTransform().LocalEulerAngles().y, holderFacing, 1e-3f);
    EXPECT_TRUE(merge->IsButtonVisible());  // two kicks can merge now
    EXPECT_EQ(rotor->SlapperTypeToMerge, T::Kick);
}

TEST_F(PowerUpPanel, AMergeThatLeavesNothingToMergeKeepsTheButtonHidden) {
    StartLevel(0.0f);
    // Exactly one pair: the merge uses up both hands and leaves a single kick without a partner.
    BuyHandsUpTo(2);
    Settle();
    Currency().AddDirectMoney(50.0f);
    manager->OnMergeButtonClick();
    Settle();
    EXPECT_EQ(Ring(), (std::vector<T>{T::Kick}));
    EXPECT_FALSE(merge->IsButtonVisible());
    EXPECT_EQ(rotor->SlapperTypeToMerge, T::None);
}

TEST_F(PowerUpPanel, AClickWithoutEnoughMoneyChangesNothing) {
    // 4 is one short of the cheapest price, the 5 for a slapper, so all three clicks have to be
    // turned down.
    StartLevel(4.0f);
    manager->OnUpgradeIncomeButtonClick();
    manager->OnUpgradeSpeedButtonClick();
    manager->OnAddSlapperButtonClick();
    EXPECT_EQ(Record().money, 4.0f);
    EXPECT_EQ(market->incomeRateLevel, 0);
    EXPECT_EQ(market->speedLevel, 0);
    EXPECT_EQ(market->slapperLevel, 0);
    EXPECT_EQ(rotor->GetSlapperCount(), 1);
}

// No case here calls StartLevel, so the labels hold only what the case itself makes the button
// write.
class PowerUpButtonTexts : public PanelFixture {};

TEST_F(PowerUpButtonTexts, LevelsPricesAndTheMaxLabel) {
    PowerUpButton& b = *income;
    // Prices below 1000 are written in full, larger ones with a suffix and at most one decimal,
    // which is dropped when it is zero: 2000000 becomes "2M".
    const std::vector<std::pair<int32_t, std::string>> prices{
        {1500, "$ 1.5K"}, {999, "$ 999"}, {0, "$ 0"}, {2000000, "$ 2M"}};
    for (const auto& [cost, text] : prices) {
        b.UpdateCost(cost);
        EXPECT_EQ(b.costText->GetText(), text);
    }
    // The level is passed counting from 0 and shown counting from 1; 12345 keeps one decimal as
    // 12.3K.
    b.UpdateTexts(0, 12345);
    EXPECT_EQ(b.levelText->GetText(), "Lvl 1");
    EXPECT_EQ(b.costText->GetText(), "$ 12.3K");

    b.SetMaxed(true);
    EXPECT_EQ(b.costText->GetText(), "MAX");
    // A price overwrites the MAX label but leaves the maxed flag set, so the next SetMaxed(true)
    // changes nothing and "$ 7" stays.
    b.UpdateCost(7);
    b.SetMaxed(true);  // already maxed: the label is not written again
    EXPECT_EQ(b.costText->GetText(), "$ 7");
    b.SetMaxed(false);
    EXPECT_FALSE(b.maxTextActive);
    EXPECT_EQ(b.costText->GetText(), "$ 7");  // left for the next price
    b.SetMaxed(true);
    EXPECT_EQ(b.costText->GetText(), "MAX");

    // Without labels nothing is written and nothing breaks.
    PowerUpButton& bare = MakeButton("Bare");
    bare.levelText.Reset();
    bare.costText.Reset();
    bare.UpdateTexts(3, 40);
    bare.SetMaxed(true);
    bare.MaxedOut();
    EXPECT_TRUE(bare.maxTextActive);
}

TEST_F(PowerUpButtonTexts, ShowAndHideRaiseTheirSingleSlotsAndVisibilityMeansAlphaOne) {
    PowerUpButton& b = *merge;
    std::vector<std::string> raised;
    b.onButtonShowUp = [&] { raised.push_back("old show"); };
    b.onButtonShowUp = [&] { raised.push_back("show"); };  // replaces the first
    b.onButtonHide = [&] { raised.push_back("hide"); };
    b.Hide();
    EXPECT_EQ(b.canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(b.IsButtonVisible());
    b.Show();
    EXPECT_TRUE(b.IsButtonVisible());
    EXPECT_TRUE(b.canvasGroup->Interactable());
    EXPECT_TRUE(b.canvasGroup->BlocksInput());
    EXPECT_EQ(raised, (std::vector<std::string>{"hide", "show"}));
    // Visibility is an exact comparison with full alpha, so a group faded by even a thousandth
    // counts as hidden.
    b.canvasGroup->SetAlpha(0.999f);
    EXPECT_FALSE(b.IsButtonVisible());
}

TEST_F(PowerUpButtonTexts, AClickRaisesAnUpgradeArrowFromTheButton) {
    SceneObject& panel = scene().CreateObjectWith<RectTransform>("Messages");
    // The panel and the template have to be in place before the click, which builds the arrow from
    // the template under this panel.
    MessageCreator::Instance()->messagesPanel = &panel;
    TemplateLibrary::Instance()->upgradeMessage =
        Template("UpgradeMessage", [](Scene& s, Transform* parent) -> SceneObject& {
            SceneObject& arrow = s.CreateObjectWith<RectTransform>("UpgradeMessage", parent);
            arrow.AddComponent<UpgradeMessage>().arrowImage = &arrow.AddComponent<Image>();
            return arrow;
        });
    income->GetTransform().SetPosition({300.0f, 120.0f, 0.0f});
    income->OnClick();
    SceneObject* arrow = scene().Find("UpgradeMessage");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetTransform().Parent(), &panel.GetTransform());
    EXPECT_EQ(arrow->GetTransform().Position(), Vector3(300.0f, 120.0f, 0.0f));
}

}  // namespace
