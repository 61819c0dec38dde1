#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;

/// Fits the camera's vertical field of view to the screen's shape, once, on creation: the
/// horizontal extent is kept on tall screens, and the view is never narrower than a minimum.
class CameraFOV : public Component {
  public:
    Ref<Camera> cam;                  ///< authored
    float horizontalFOV = 35.95829f;  ///< degrees to keep across
    float minVerticalFOV = 60.0f;     ///< degrees

    void ChangeCameraHorizontalFOV();
    /// Width over height.
    float GetCameraAspect() const;
    /// Vertical, degrees.
    void SetCameraFOV(float fov);

  protected:
    void OnCreate() override { ChangeCameraHorizontalFOV(); }
};
