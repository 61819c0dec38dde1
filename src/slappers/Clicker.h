#pragma once

#include "economy/PowerUpButton.h"
#include "platform/scene/Component.h"

class GameCenter;

/// The tap boost. A tap doubles the rotor's speed at once, with trails and a haptic pulse;
/// half a second after the last tap the trails go off and the speed falls back to normal over
/// a second. Five seconds without a tap bring up a speed-up hint, in the variant that fits
/// whether the merge button is showing.
class Clicker : public Component {
  public:
    /// Bound to the tap control.
    void OnClick();
    /// Hands speedMultiplier to the rotor.
    void UpdateSpeedMultiplier();
    /// Shows the hint variant that fits the merge button, and listens for its next change.
    void Warn();
    /// Swaps the hint's variant if it is showing (the merge button was shown or hidden).
    void UpdateWarningType();
    /// Hides both hint variants. Offered for binding.
    void StopWarning();

    Ref<GameCenter> gameCenter;
    Ref<PowerUpButton> mergeButton;
    Ref<SceneObject> speedUpMessageOnMerge;  ///< the hint while the merge button shows
    Ref<SceneObject> speedUpMessage;         ///< the hint while it is hidden
    bool tapping = false;                    ///< the boost is running
    bool warning = false;                    ///< the hint is showing
    float releaseDuration = 0.0f;            ///< s since the last tap (since creation before)
    float speedMultiplier = 1.0f;            ///< the multiplier last given to the rotor

    static constexpr float maxReleaseDuration = 0.5f;  ///< s a tap keeps the boost running
    static constexpr float warningDuration = 5.0f;     ///< s without a tap before the hint
    static constexpr float maxSpeedMultiplier = 2.0f;

  protected:
    void OnFrame(float deltaTime) override;
};
