/*
 * Plays the game by queueing pointer events ahead of a frame. BeforeFrame adds up frame times into
 * the bot's own clock and, when each is due, runs a look and then a tap. A look deals with the
 * completion panel first, then a merge, then weighs three upgrades by gain per price, helped by an
 * earnings estimate built from the money seen at earlier looks. Presses go through Press, which
 * checks what lies on top at the button's centre. The waits come from one random source, so the
 * order of draws is part of the bot's behaviour for a given seed.
 */
#include "app/AutoPlayer.h"

#include <algorithm>

#include "core/PlayerDataManager.h"
#include "economy/PowerUpManager.h"
#include "levels/LevelCompletePanel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"

namespace {

/// Salt for the bot's seed, so that its draws never line up with the game's own.
constexpr uint32_t kBotSalt = 0x9e3779b9u;
/// Seconds of earnings past which the bot stops saving for the best upgrade alone.
constexpr double kLongestSaving = 20.0;
/// The scene's name for the control that takes taps anywhere on the screen.
constexpr const char* kTapControl = "tap control";

}  // namespace

AutoPlayer::AutoPlayer(uint32_t seed) : random_(seed ^ kBotSalt) {
    nextTap_ = random_.Range(0.3f, 1.0f);
    nextLook_ = random_.Range(0.25f, 0.6f);
}

void AutoPlayer::BeforeFrame(Engine& engine, float deltaTime) {
    now_ += deltaTime;
    // The next look is timed from now, not from when this one was due, so a long frame drops
    // missed looks instead of catching up. Taps work the same way.
    if (now_ >= nextLook_) {
        nextLook_ = now_ + random_.Range(0.25f, 0.6f);
        Look(engine);
    }
    if (now_ >= nextTap_) {
        Tap(engine);
    }
}

bool AutoPlayer::Press(Engine& engine, const Button& button) {
    std::vector<UiElement> elements;
    CollectUi(engine, elements);
    for (const UiElement& element : elements) {
        if (ButtonFor(element) != &button || element.alpha <= 0.0f) {
            continue;
        }
        const Vector2 centre = (element.corners[0] + element.corners[2]) * 0.5f;
        const UiElement* top = TopmostAt(elements, centre);
        // Buttons are compared, not elements, so another element that belongs to the same button
        // may lie on top.
        if (top == nullptr || ButtonFor(*top) != &button || !top->interactable) {
            continue;  // covered where a finger would go
        }
        UiSystem& ui = UiSystem::Of(engine);
        ui.QueuePointer({PointerEvent::Kind::Down, centre});
        ui.QueuePointer({PointerEvent::Kind::Up, centre});
        return true;
    }
    return false;
}

void AutoPlayer::Tap(Engine& engine) {
    SceneObject* control = engine.GetScene().Find(kTapControl);
    Button* button = control != nullptr ? control->GetComponent<Button>() : nullptr;
    if (button != nullptr) {
        Press(engine, *button);
    }
    // A draw of 4 gives four taps with three short gaps, then the long pause. The count runs down
    // even when the control is missing or covered, so the rhythm does not depend on the scene.
    if (burstLeft_ <= 0) {
        burstLeft_ = random_.Range(4, 10);
    }
    --burstLeft_;
    nextTap_ = now_ + (burstLeft_ > 0 ? random_.Range(0.11f, 0.2f) : random_.Range(0.4f, 1.6f));
}

// Smooths the rate: with an estimate of 10 and a new rate of 20 it becomes 0.8 * 10 + 0.2 * 20 =
// 12. The first rate is taken whole, and a look without a rise leaves the estimate alone but still
// restarts the interval.
void AutoPlayer::ObserveEarnings(float money) {
    const double elapsed = now_ - lastLook_;
    if (lastMoney_ >= 0.0f && money > lastMoney_ && elapsed > 0.0) {
        // Spending shows as a drop and is not earning; a rise is earnings since the last look.
        const double rate = static_cast<double>(money - lastMoney_) / elapsed;
        earnings_ = earnings_ <= 0.0 ? rate : 0.8 * earnings_ + 0.2 * rate;
    }
    lastMoney_ = money;
    lastLook_ = now_;
}

// True means the panel has used up this look, even if nothing was pressed.
bool AutoPlayer::PressNextLevel(Engine& engine) {
    auto* panel = engine.GetScene().FindComponentOfType<LevelCompletePanel>();
    if (panel == nullptr || !panel->Object().ActiveInScene()) {
        // Cleared so that the next panel gets a reading delay of its own.
        panelSeen_ = -1.0;
        return false;
    }
    if (panelSeen_ < 0.0) {
        // Holds the time from which pressing is allowed: a panel seen at 10.0 with a draw of 0.5
        // is pressed at the first look from 10.5 on.
        panelSeen_ = now_ + random_.Range(0.3f, 0.8f);  // a moment to read it
    }
    if (now_ < panelSeen_) {
        return true;  // busy reading: nothing else is pressed
    }
    // Stops at the first button that takes the press; if none does, the next look tries again.
    for (Button* button : panel->Object().GetComponentsInChildren<Button>()) {
        if (Press(engine, *button)) {
            break;
        }
    }
    return true;
}

void AutoPlayer::Look(Engine& engine) {
    if (PressNextLevel(engine)) {
        return;
    }
    auto* panel = engine.GetScene().FindComponentOfType<PowerUpManager>();
    ::PlayerData* record = PlayerDataManager::PlayerData();
    if (panel == nullptr || record == nullptr || !panel->upgradeMarket || !panel->gameCenter) {
        return;
    }
    const float money = record->money;
    ObserveEarnings(money);
    const auto canPress = [&](const Ref<PowerUpButton>& b) {
        return b && b->button && b->IsButtonVisible() && b->button->Interactable();
    };
    if (canPress(panel->mergeButton) &&
        money >= static_cast<float>(panel->upgradeMarket->GetMergeSlapperCost())) {
        Press(engine, *panel->mergeButton->button);
        // The look ends here even if the press was refused, so no upgrade is bought while a merge
        // can be paid for.
        return;
    }

    // What each upgrade adds to the earnings, as a share of what the rotor earns now: the
    // rotor earns in proportion to income rate x rotor speed x the slappers' multipliers.
    const UpgradeMarket& market = *panel->upgradeMarket;
    const GameCenter& rotor = *panel->gameCenter;
    float multipliers = 0.0f;
    float handMultiplier = 0.0f;
    for (const Ref<Slapper>& slapper : rotor.Slappers()) {
        if (slapper) {
            multipliers += slapper->currencyMultiplier;
            if (slapper->GetSlapperType() == SlapperType::Hand) {
                // A new slapper is valued at the multiplier of a Hand on the rotor, the last one
                // found, or at 1 if there is none.
                handMultiplier = slapper->currencyMultiplier;
            }
        }
    }
    if (handMultiplier <= 0.0f) {
        handMultiplier = 1.0f;
    }
    struct Option {
        Ref<PowerUpButton> button;
        float price;
        float gain;  ///< share of the earnings added
    };
    const float income = market.GetIncomeRate();
    const float speed = rotor.rotationSpeed;
    // Gains are relative: a speed going from 100 to 110 gains 0.1, and a Hand of 1 added to
    // multipliers totalling 5 gains 0.2. A full rotor or a divisor that is not positive gives 0,
    // which drops the option below.
    Option options[] = {
        {panel->incomeRateButton, static_cast<float>(market.GetNextIncomeRateCost()),
         income > 0.0f ? (market.GetNextIncomeRate() - income) / income : 0.0f},
        {panel->rotationSpeedButton, static_cast<float>(market.GetNextRotationSpeedCost()),
         speed > 0.0f ? (market.CalculateRotationSpeed(market.speedLevel + 1) - speed) / speed
                      : 0.0f},
        {panel->addSlapperButton, static_cast<float>(market.GetAddSlapperCost()),
         rotor.GetSlapperCount() < panel->maxSlapperCount && multipliers > 0.0f
             ? handMultiplier / multipliers
             : 0.0f},
    };
    const Option* best = nullptr;
    const Option* bestAffordable = nullptr;
    // The floor of 1 keeps a free or very cheap upgrade from dividing by zero or swamping the
    // others.
    const auto score = [](const Option& o) { return o.gain / std::max(1.0f, o.price); };
    for (const Option& o : options) {
        if (o.gain <= 0.0f || !o.button || !o.button->IsButtonVisible()) {
            continue;
        }
        // `best` ignores the money in hand. Ties keep the earlier option in both choices, so an
        // affordable best is also bestAffordable and the pointers can be compared.
        if (best == nullptr || score(o) > score(*best)) {
            best = &o;
        }
        if (money >= o.price && (bestAffordable == nullptr || score(o) > score(*bestAffordable))) {
            bestAffordable = &o;
        }
    }
    if (best == nullptr || bestAffordable == nullptr) {
        return;
    }
    // A best upgrade at 500 with 100 in hand and 10 a second takes 40 s, past the limit, so a
    // lesser one may be bought. With no earnings known the wait counts as endless.
    const double wait =
        earnings_ > 0.0 ? static_cast<double>(best->price - money) / earnings_ : 1e9;
    const bool buy = bestAffordable == best ||
                     (wait > kLongestSaving && score(*bestAffordable) >= 0.5f * score(*best));
    if (buy && canPress(bestAffordable->button)) {
        Press(engine, *bestAffordable->button->button);
    }
}
