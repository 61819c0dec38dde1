#pragma once

#include "platform/scene/Component.h"

/// Shrinks its rectangle (on an object with a RectTransform, centred on its canvas) so that it
/// fits inside the canvas with `margin` reference units to spare on every side, whatever the
/// screen's shape; it is never enlarged past its own size. Kept up to date by the UI's part of
/// every frame, paused ones too, so a resize counts at once.
class ScaleToFit final : public Component {
  public:
    explicit ScaleToFit(float margin = 0.0f) : margin_(margin) {}
    float Margin() const { return margin_; }
    /// Scales the rectangle for a canvas of `canvasSize` reference units.
    void FitInside(Vector2 canvasSize);

  protected:
    void AttachToEngine() override;
    void DetachFromEngine() override;

  private:
    float margin_;
};
