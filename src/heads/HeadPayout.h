#pragma once

#include <functional>

class CurrencyManager;

/// How an exploded head's payout reaches the money.
namespace HeadPayout {
/// A callback that credits its amount through `currency` (AddDirectMoney). When that manager is
/// gone by the time the burst lands (its scene was left mid-flight), the amount still reaches
/// the player record, which outlives the scene, and the new total is announced.
std::function<void(float)> CreditTo(CurrencyManager* currency);
}  // namespace HeadPayout
