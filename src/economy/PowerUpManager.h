#pragma once

#include <cstdint>

#include "core/SlapperType.h"
#include "economy/PowerUpButton.h"
#include "economy/UpgradeMarket.h"
#include "platform/scene/Component.h"

class GameCenter;
class SlapperCreator;

/// The row of four upgrade buttons: income rate, rotor speed, one more hand and a merge. It
/// puts the level's first hand on the rotor, shows levels and prices, greys out what the money
/// cannot pay, runs the purchases, keeps the merge button to the moments a merge is possible
/// and stops the add button at the slapper limit.
class PowerUpManager : public Component {
  public:
    void OnUpgradeIncomeButtonClick();
    void OnUpgradeSpeedButtonClick();
    void OnAddSlapperButtonClick();
    void OnMergeButtonClick();

    /// Greys out each button whose price `money` cannot pay (subscribed to money changes).
    void UpdateInteractions(float money);
    /// Shows the merge button when the rotor can merge now, hides it otherwise.
    void CheckForMergability();
    bool TryPurchase(float cost);
    /// Sets the income rate and every button's texts; the merge button starts hidden.
    void Init();

    Ref<GameCenter> gameCenter;
    Ref<SlapperCreator> slapperCreator;
    Ref<UpgradeMarket> upgradeMarket;
    Ref<PowerUpButton> incomeRateButton;
    Ref<PowerUpButton> rotationSpeedButton;
    Ref<PowerUpButton> addSlapperButton;
    Ref<PowerUpButton> mergeButton;
    int32_t maxSlapperCount = 8;  ///< most slappers on the rotor, a merge in progress included

    // What a merge purchase keeps until its animation ends; the rotor writes the last two.
    SlapperType newType = SlapperType::None;
    int32_t mergeIndex = 0;
    Ref<SceneObject> mergeParent;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

  private:
    void OnMergeEnd();
    /// A purchase in the event trace: which button, what it cost, the upgrade's new level.
    void TracePurchase(const char* button, int32_t price, int32_t upgradeLevel);
};
