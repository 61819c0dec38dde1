#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

class Engine;

/// A perspective camera looking along its transform's forward (+z), with +x to the right of the
/// picture and +y up.
class Camera : public Component {
  public:
    /// Vertical field of view, degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Width over height: the screen's, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    void SetClipPlanes(float nearClip, float farClip);
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    /// Screen pixels with the origin at the bottom left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    /// The scene's main camera: the first active one tagged "MainCamera", else the first
    /// active one; nullptr when there is none.
    static Camera* Main(Engine& engine);

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    float fieldOfView_ = 60.0f;
    float aspect_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_{0.53f, 0.75f, 0.92f, 1.0f};
};
