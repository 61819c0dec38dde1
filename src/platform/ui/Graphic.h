#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// The base of every coloured UI element (images and text labels).
class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Whether taps that land on this element stop here.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  private:
    Color color_{};
    bool raycastTarget_ = true;
};
