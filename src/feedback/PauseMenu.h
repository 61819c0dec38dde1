#pragma once

#include <array>
#include <vector>

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

class MenuRow;
class SceneObject;
class Text;

/// The pause screen and the settings panel. It shows what the engine's pause calls for: the
/// dimmed "PAUSED" screen when the player has left the game (a click on it resumes), the
/// panel when the player opened it (the gear, P or Esc), nothing while the game runs. The
/// panel's rows call the operations below. It also puts the player's reduced-motion choice
/// into the looks.
class PauseMenu : public Component {
  public:
    Ref<SceneObject> pauseScreen;    ///< the dim cover with "PAUSED" and the hint
    Ref<SceneObject> settingsPanel;  ///< the dim cover with the panel's card
    Ref<SceneObject> rowsCard;       ///< the card of rows, hidden while a reset is asked
    Ref<SceneObject> confirmation;   ///< the card that asks before a reset
    /// The confirmation's two lines: what a reset keeps, or why it failed.
    std::array<Ref<Text>, 2> confirmationNote;
    std::vector<Ref<MenuRow>> rows;  ///< refreshed whenever the panel shows
    ReducedMotion calmLooks;         ///< the looks reduced motion gives (`on` is ignored)

    /// The gear: pauses for the panel and shows it.
    void OpenSettings();
    /// Closes whatever shows and lets the game run.
    void Resume();
    /// Flips the record's reduced-motion choice and puts it into the looks.
    void ToggleReducedMotion();
    /// Asks before a reset of progress.
    void AskReset();
    void CancelReset();
    /// Resets the progress (PlayerDataManager::ResetProgress) and starts the first level
    /// afresh; if the old save cannot be kept, nothing is reset and the card says so.
    void ConfirmReset();
    /// Ends the game as closing the window does.
    void Quit();

  protected:
    void OnCreate() override;
    void OnPause(bool paused) override;

  private:
    void Show(PauseCause cause);
    void ApplyLooks();
};
