/*
 * Changes the money in the shared player record and raises onMoneyUpdated with the new total.
 * Earned amounts are scaled by incomeRate, direct amounts and spending are not. The record must
 * exist before these methods run.
 */
#include "economy/CurrencyManager.h"

#include "core/PlayerDataManager.h"

void CurrencyManager::AddMoney(float amount, float& addedMoney) {
    PlayerData& record = *PlayerDataManager::PlayerData();
    addedMoney = incomeRate * amount;
    record.money = record.money + addedMoney;
    onMoneyUpdated.Raise(record.money);
}

void CurrencyManager::AddMoney(float amount) {
    PlayerData& record = *PlayerDataManager::PlayerData();
    record.money = incomeRate * amount + record.money;
    onMoneyUpdated.Raise(record.money);
}

void CurrencyManager::AddDirectMoney(float amount) {
    PlayerData& record = *PlayerDataManager::PlayerData();
    record.money = record.money + amount;
    onMoneyUpdated.Raise(record.money);
}

bool CurrencyManager::TryDecreaseMoney(float amount) {
    PlayerData& record = *PlayerDataManager::PlayerData();
    // Spending the exact balance is allowed and leaves 0.
    if (record.money < amount) {
        return false;
    }
    record.money = record.money - amount;
    onMoneyUpdated.Raise(record.money);
    return true;
}

void CurrencyManager::OnFirstFrame() {
    // Gives listeners that are already subscribed a starting total before any change happens.
    onMoneyUpdated.Raise(PlayerDataManager::PlayerData()->money);
}
