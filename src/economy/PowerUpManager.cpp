#include "economy/PowerUpManager.h"

#include "core/LevelResume.h"
#include "core/TraceNames.h"
#include "economy/CurrencyManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/EventTrace.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"
#include "slappers/SlapperCreator.h"

// Paired with OnDeactivate, so money changes reach the buttons only between the two calls.
void PowerUpManager::OnActivate() {
    CurrencyManager::onMoneyUpdated.Subscribe(this, &PowerUpManager::UpdateInteractions);
}

void PowerUpManager::OnDeactivate() {
    CurrencyManager::onMoneyUpdated.Unsubscribe(this, &PowerUpManager::UpdateInteractions);
}

void PowerUpManager::OnFirstFrame() {
    const LevelResume* resume = LevelResume::Instance();
    if (resume == nullptr || !resume->Taken()) {
        // Every level starts with one hand; only the income level carries over.
        gameCenter->AddSlapper(slapperCreator->CreateSlapper(SlapperType::Hand));
        Init();
        return;
    }
    // A resumed level: what was bought comes back, and the prices follow from the levels.
    const ResumeRecord& record = *resume->Taken();
    upgradeMarket->speedLevel = record.speedLevel;
    upgradeMarket->slapperLevel = record.slapperLevel;
    upgradeMarket->mergeLevel = record.mergeLevel;
    gameCenter->UpdateRotationSpeed(upgradeMarket->GetRotationSpeed());
    for (SlapperType type : record.ring) {
        gameCenter->AddSlapper(slapperCreator->CreateSlapper(type));
    }
    Init();
    CheckForMergability();
    if (gameCenter->GetSlapperCount() >= maxSlapperCount) {
        addSlapperButton->SetInteractable(false);
        addSlapperButton->SetMaxed(true);
    }
}

// Needs the market's base costs to be derived already, because a price past the last authored row
// is computed from them.
void PowerUpManager::Init() {
    CurrencyManager::Instance()->UpdateIncomeRate(upgradeMarket->GetIncomeRate());
    incomeRateButton->UpdateLevel(upgradeMarket->incomeRateLevel);
    incomeRateButton->UpdateCost(upgradeMarket->GetNextIncomeRateCost());
    rotationSpeedButton->UpdateLevel(upgradeMarket->speedLevel);
    rotationSpeedButton->UpdateCost(upgradeMarket->GetNextRotationSpeedCost());
    addSlapperButton->UpdateCost(upgradeMarket->GetAddSlapperCost());
    mergeButton->UpdateCost(upgradeMarket->GetMergeSlapperCost());
    mergeButton->Hide();
}

// Money equal to the price is enough: at a price of 50, 50 enables the button and 49.5 greys it.
void PowerUpManager::UpdateInteractions(float money) {
    incomeRateButton->SetInteractable(money >=
                                      static_cast<float>(upgradeMarket->GetNextIncomeRateCost()));
    rotationSpeedButton->SetInteractable(
        money >= static_cast<float>(upgradeMarket->GetNextRotationSpeedCost()));
    // At the limit the add button stays grey and reads "MAX" whatever the money.
    if (gameCenter->GetSlapperCount() < maxSlapperCount) {
        addSlapperButton->SetInteractable(money >=
                                          static_cast<float>(upgradeMarket->GetAddSlapperCost()));
    }
    // Set even while the merge button is hidden, so its grey state follows the money before it is
    // next shown.
    mergeButton->SetInteractable(money >= static_cast<float>(upgradeMarket->GetMergeSlapperCost()));
}

void PowerUpManager::CheckForMergability() {
    if (gameCenter->CheckMergability()) {
        mergeButton->Show();
    } else {
        mergeButton->Hide();
    }
}

// Callers pass the level after raising it, so the first income upgrade from level 0 is recorded as
// level 1.
void PowerUpManager::TracePurchase(const char* button, int32_t price, int32_t upgradeLevel) {
    GetEngine().Trace().Record("purchase",
                               {{"button", button}, {"price", price}, {"level", upgradeLevel}});
}

bool PowerUpManager::TryPurchase(float cost) {
    return CurrencyManager::Instance()->TryDecreaseMoney(cost);
}

// In every flow the money is taken first, and taking it announces the new total at once: the
// grey states are worked out against the prices before the purchase and catch up at the next
// money change.

void PowerUpManager::OnUpgradeIncomeButtonClick() {
    // Kept in a local because raising the level makes the getter return the following price, while
    // the trace must record the one paid.
    const int32_t price = upgradeMarket->GetNextIncomeRateCost();
    if (!TryPurchase(static_cast<float>(price))) {
        return;
    }
    upgradeMarket->OnIncomeRateUpgrade();
    TracePurchase("income", price, upgradeMarket->incomeRateLevel);
    // Must follow the level raise, since the rate is computed from incomeRateLevel: with a start
    // of 1 and a step of 0.5, going from level 2 to 3 moves it from 2 to 2.5.
    CurrencyManager::Instance()->UpdateIncomeRate(upgradeMarket->GetIncomeRate());
    incomeRateButton->UpdateLevel(upgradeMarket->incomeRateLevel);
    incomeRateButton->UpdateCost(upgradeMarket->GetNextIncomeRateCost());
}

void PowerUpManager::OnUpgradeSpeedButtonClick() {
    const int32_t price = upgradeMarket->GetNextRotationSpeedCost();
    if (!TryPurchase(static_cast<float>(price))) {
        return;
    }
    upgradeMarket->OnRotationSpeedUpgrade();
    TracePurchase("speed", price, upgradeMarket->speedLevel);
    gameCenter->UpdateRotationSpeed(upgradeMarket->GetRotationSpeed());
    rotationSpeedButton->UpdateLevel(upgradeMarket->speedLevel);
    rotationSpeedButton->UpdateCost(upgradeMarket->GetNextRotationSpeedCost());
}

void PowerUpManager::OnAddSlapperButtonClick() {
    const int32_t price = upgradeMarket->GetAddSlapperCost();
    if (!TryPurchase(static_cast<float>(price))) {
        return;
    }
    upgradeMarket->OnSlapperAdd();
    TracePurchase("slapper", price, upgradeMarket->slapperLevel);
    gameCenter->AddSlapper(slapperCreator->CreateSlapper(SlapperType::Hand));
    // The added hand may complete a set that can merge, so the merge button is decided again after
    // each purchase here.
    if (gameCenter->CheckMergability()) {
        mergeButton->Show();
    } else {
        mergeButton->Hide();
    }
    addSlapperButton->UpdateCost(upgradeMarket->GetAddSlapperCost());
    // Tested after the hand is added, so with a limit of 8 the purchase that brings the count to 8
    // closes the button. SetMaxed follows UpdateCost so that "MAX" is the last text set.
    if (gameCenter->GetSlapperCount() >= maxSlapperCount) {
        addSlapperButton->SetInteractable(false);
        addSlapperButton->SetMaxed(true);
    }
}

void PowerUpManager::OnMergeButtonClick() {
    const int32_t price = upgradeMarket->GetMergeSlapperCost();
    if (!TryPurchase(static_cast<float>(price))) {
        return;
    }
    // Read before OnMerge, which clears the rotor's choice.
    newType = static_cast<SlapperType>(static_cast<int32_t>(gameCenter->SlapperTypeToMerge) + 1);
    // newType, mergeIndex and mergeParent hold a single merge, so the button goes away before this
    // one starts.
    mergeButton->Hide();
    mergeIndex = 0;
    mergeParent = &Object();
    // The end callback reads newType, mergeIndex and mergeParent when it runs, after OnMerge
    // has written the last two; copies taken now would be the placeholders.
    Ref<PowerUpManager> self = this;
    // Holding a Ref and testing it lets the animation outlive this manager: if the manager is gone
    // by then, the callback does nothing.
    gameCenter->OnMerge(mergeIndex, mergeParent, [self] {
        if (self) {
            self->OnMergeEnd();
        }
    });
    upgradeMarket->OnMerge();
    TracePurchase("merge", price, upgradeMarket->mergeLevel);
    // Stepping back from newType recovers the merged type without asking the rotor, whose choice
    // is cleared by now: a type of value 2 gave newType 3, and 3 - 1 is 2 again.
    const auto merged = static_cast<SlapperType>(static_cast<int32_t>(newType) - 1);
    GetEngine().Trace().Record("merge",
                               {{"from", TraceNames::Of(merged)}, {"to", TraceNames::Of(newType)}});
    mergeButton->UpdateCost(upgradeMarket->GetMergeSlapperCost());
    // Merging can bring the count back under the limit. Leaving the maxed state does not restore
    // the price text, so UpdateCost has to come after SetMaxed(false).
    if (gameCenter->GetSlapperCount() < maxSlapperCount) {
        addSlapperButton->SetInteractable(true);
        addSlapperButton->SetMaxed(false);
        addSlapperButton->UpdateCost(upgradeMarket->GetAddSlapperCost());
    }
}

void PowerUpManager::OnMergeEnd() {
    // Read when the animation ends, so the new slapper starts at the angle the parent has by then;
    // if that object is gone, this component's own rotation stands in.
    const Vector3 startRotation = mergeParent ? mergeParent->GetTransform().LocalEulerAngles()
                                              : GetTransform().LocalEulerAngles();
    gameCenter->InsertSlapper(slapperCreator->CreateSlapper(newType), mergeIndex, startRotation);
    // Checked after the insertion because the new slapper can itself make another merge possible.
    CheckForMergability();
}
