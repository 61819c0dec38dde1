#pragma once

#include "levels/ProgressionBar.h"
#include "platform/scene/SceneSingleton.h"

/// The heads-up display of a level.
class HUDCanvas : public SceneLocalSingleton<HUDCanvas> {
  public:
    /// `rate` is the share of the level's hit points dealt so far, 0..1.
    void SetProgressionBar(float rate) { progressionBar->UpdateBar(rate); }

    Ref<ProgressionBar> progressionBar;
};
