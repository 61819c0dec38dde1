#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/SceneSingleton.h"

/// The only place where the player's money changes. Money lives in the player record; every
/// change is announced, after the record holds the new total, through onMoneyUpdated.
class CurrencyManager : public SceneLocalSingleton<CurrencyManager> {
  public:
    /// Earns incomeRate x amount and reports what was added.
    void AddMoney(float amount, float& addedMoney);
    void AddMoney(float amount);
    /// Adds `amount` as it is (payouts that already include the income rate).
    void AddDirectMoney(float amount);
    /// Takes `amount` if the money suffices; otherwise changes and announces nothing.
    bool TryDecreaseMoney(float amount);
    void UpdateIncomeRate(float rate) { incomeRate = rate; }
    float CalculateActualIncome(float baseIncome) const { return incomeRate * baseIncome; }

    float incomeRate = 1.0f;

    /// The new money total after every change (and once at the manager's first frame).
    inline static Event<float> onMoneyUpdated;

  protected:
    void OnFirstFrame() override;
};
