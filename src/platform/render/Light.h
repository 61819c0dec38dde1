#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// Sunlight: shines along its transform's forward on every lit mesh. The first active light is
/// the one used; without any, a default light shines from above, left and behind the camera.
class Light : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    /// Light that reaches every surface, whichever way it faces.
    Color Ambient() const { return ambient_; }
    void SetAmbient(Color ambient) { ambient_ = ambient; }

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    Color color_{1.0f, 0.98f, 0.92f, 1.0f};
    float intensity_ = 1.0f;
    Color ambient_{0.35f, 0.37f, 0.42f, 1.0f};
};
