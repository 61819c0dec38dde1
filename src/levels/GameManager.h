#pragma once

#include <cstdint>

#include "levels/HUDCanvas.h"
#include "levels/LevelCompletePanel.h"
#include "platform/scene/SceneSingleton.h"

class LevelOperator;

/// Follows the level's progress (damage dealt over the hit points created) and ends the level:
/// analytics, the next level number, confetti and, a second later, the completion panel.
class GameManager : public SceneLocalSingleton<GameManager> {
  public:
    /// One hit dealt `progress` damage; moves the HUD's bar.
    void UpdateProgress(int32_t progress);
    /// The last head has exploded.
    void LevelComplete();
    /// The target of the delayed call "OpenLevelCompletePanel".
    void OpenLevelCompletePanel();
    /// Reloads the scene "Main", which plays the level the record now names.
    void LoadNextLevel();
    /// A resumed level's damage dealt so far; the bar shows it at once.
    void RestoreProgress(int32_t progress);

    Ref<LevelOperator> levelOperator;
    Ref<HUDCanvas> hud;
    Ref<LevelCompletePanel> levelCompletePanel;
    Ref<SceneObject> confetti;
    int32_t totalProgress = 0;  ///< damage dealt to all heads of this level
    bool levelCompleted = false;  ///< the last head has exploded

    static constexpr float panelDelay = 1.0f;  ///< s from completion to the panel

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};
