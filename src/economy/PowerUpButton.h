#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

/// One upgrade button of the power-up panel: its level and price labels, its grey overlay,
/// and whether it is shown at all.
class PowerUpButton : public Component {
  public:
    void SetInteractable(bool interactable);
    /// Shows "Lvl " and `level` + 1.
    void UpdateLevel(int32_t level);
    /// Shows "$ " and the short money text of `cost`.
    void UpdateCost(int32_t cost);
    void UpdateTexts(int32_t level, int32_t cost);
    /// Maxed: the price label reads "MAX". Released: the label waits for the next UpdateCost.
    void SetMaxed(bool maxed);
    void MaxedOut();
    /// Fully visible and usable; then raises onButtonShowUp.
    void Show();
    /// Invisible and letting taps through; then raises onButtonHide.
    void Hide();
    /// Whether the button is fully shown (its group's alpha is exactly 1).
    bool IsButtonVisible() const;
    /// Bound to the button's click: an upgrade arrow rises from the button.
    void OnClick();

    Ref<Button> button;
    Ref<Text> levelText;  ///< optional
    Ref<Text> costText;   ///< optional
    Ref<CanvasGroup> canvasGroup;
    Ref<SceneObject> uninteractable;  ///< grey overlay, active while the button cannot be used
    bool maxTextActive = false;
    /// Single slots: a newer assignment replaces the older one.
    std::function<void()> onButtonShowUp;
    std::function<void()> onButtonHide;
};
