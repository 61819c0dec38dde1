/*
 * Drives an upgrade button: its level and cost texts, its enabled look and its visibility. The
 * canvas group's alpha is the only record of visibility, and the cost text doubles as the MAX
 * label.
 */
#include "economy/PowerUpButton.h"

#include <string>

#include "economy/MoneyRepresentationUtility.h"
#include "feedback/MessageCreator.h"

void PowerUpButton::SetInteractable(bool interactable) {
    button->SetInteractable(interactable);
    uninteractable->SetActive(!interactable);
}

void PowerUpButton::UpdateLevel(int32_t level) {
    if (levelText) {
        // Levels count from 0 in the data and from 1 on screen, so level 0 reads Lvl 1.
        levelText->SetText("Lvl " + std::to_string(level + 1));
    }
}

void PowerUpButton::UpdateCost(int32_t cost) {
    if (costText) {
        costText->SetText("$ " + MoneyRepresentationUtility::ToMoneyRepresentation(cost, true));
    }
}

void PowerUpButton::UpdateTexts(int32_t level, int32_t cost) {
    UpdateLevel(level);
    UpdateCost(cost);
}

void PowerUpButton::SetMaxed(bool maxed) {
    if (maxed) {
        // Writes the label only on the change to maxed, not on repeated calls.
        if (!maxTextActive) {
            MaxedOut();
        }
        maxTextActive = true;
    } else {
        // Clears only the flag; the label stays until UpdateCost writes a price.
        maxTextActive = false;
    }
}

void PowerUpButton::MaxedOut() {
    if (costText) {
        costText->SetText("MAX");
    }
}

void PowerUpButton::Show() {
    canvasGroup->SetAlpha(1.0f);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksInput(true);
    // A copy: the callback may put a new one into this very slot while it runs.
    if (std::function<void()> callback = onButtonShowUp) {
        callback();
    }
}

void PowerUpButton::Hide() {
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksInput(false);
    // Copied for the same reason as in Show; an empty callback is skipped.
    if (std::function<void()> callback = onButtonHide) {
        callback();
    }
}

// The exact comparison works because Show writes exactly 1; a partly faded group counts as hidden.
bool PowerUpButton::IsButtonVisible() const { return canvasGroup->Alpha() == 1.0f; }

void PowerUpButton::OnClick() {
    MessageCreator::Instance()->ShowUpgradeMessage(GetTransform().Position());
}
