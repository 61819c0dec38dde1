#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"

class Camera;
class Engine;

/// The camera lookup the money messages share, each class with its own cached camera.
namespace MessageCamera {
/// Fills `cam` with the main camera when it is empty or its camera was destroyed (as after a
/// scene reload), then maps `worldPosition` to screen pixels (z: distance in front). Without
/// any camera the position is kept as it is.
Vector3 ToScreen(Ref<Camera>& cam, Engine& engine, Vector3 worldPosition);
}  // namespace MessageCamera
