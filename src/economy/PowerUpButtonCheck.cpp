/*
 * Tests the three required references in a fixed order and reports the first one left unset,
 * either as a value from FindFault or as a thrown ButtonRefused from Require.
 */
#include "economy/PowerUpButtonCheck.h"

#include "economy/PowerUpButton.h"
#include "platform/scene/SceneObject.h"

std::string ButtonFault::Message() const {
    return "power-up button '" + object + "': PowerUpButton." + field + " " + problem;
}

// One call names one gap: a button missing both its group and its overlay reports canvasGroup, and
// the overlay only comes up once the group is set.
std::optional<ButtonFault> PowerUpButtonCheck::FindFault(const PowerUpButton& button) {
    const std::string object = button.Object().Name();
    if (!button.button) {
        return ButtonFault{object, "button", "is not set (the Button its taps come through)"};
    }
    if (!button.canvasGroup) {
        return ButtonFault{object, "canvasGroup",
                           "is not set (the CanvasGroup that shows and hides it)"};
    }
    if (!button.uninteractable) {
        return ButtonFault{object, "uninteractable",
                           "is not set (the grey overlay shown while it cannot be used)"};
    }
    return std::nullopt;
}

void PowerUpButtonCheck::Require(const PowerUpButton& button) {
    if (std::optional<ButtonFault> fault = FindFault(button)) {
        throw ButtonRefused(std::move(*fault));
    }
}
