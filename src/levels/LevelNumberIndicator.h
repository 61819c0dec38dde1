#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

/// Names the level being played in the HUD ("LEVEL 3" for level index 2). Written once, at
/// the first frame: after completion it still names the level just completed.
class LevelNumberIndicator : public Component {
  public:
    Ref<Text> levelNumberText;

  protected:
    void OnFirstFrame() override;
};
