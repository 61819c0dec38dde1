#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Keeps one randomly chosen colour variant of a head and destroys the others.
class HeadColorPicker : public Component {
  public:
    std::vector<Ref<SceneObject>> colors;  ///< the variants; an empty list keeps everything

    void PickColor();

  protected:
    void OnFirstFrame() override { PickColor(); }
};
