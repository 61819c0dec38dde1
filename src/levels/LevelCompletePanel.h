#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"

/// The panel that opens when a level is complete. Its button loads the next level, but only
/// half a second after the panel has opened, so a tap meant for the game cannot skip it.
class LevelCompletePanel : public Component {
  public:
    /// Bound to the panel's button: loads the next level.
    void OnClick();
    /// Lets the panel's button answer; the target of the delayed call "Interactable".
    void Interactable();

    Ref<CanvasGroup> cg;
    static constexpr float lockDuration = 0.5f;  ///< s after opening before the button answers

  protected:
    void OnActivate() override;
    void OnFirstFrame() override;
};
