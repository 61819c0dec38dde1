/*
 * Converts the horizontal angle to a vertical one and applies it, doing nothing without a camera.
 */
#include "feedback/CameraFOV.h"

#include <cmath>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"

void CameraFOV::ChangeCameraHorizontalFOV() {
    if (!cam) {
        return;
    }
    const float half = horizontalFOV * math::kDegToRad * 0.5f;
    // The tangents scale with the aspect, not the angles: an aspect of 0.5 gives about 66 degrees,
    // while 1 gives about 36 and is raised to 60.
    const float v = 2.0f * std::atan(std::tan(half) / GetCameraAspect()) * math::kRadToDeg;
    SetCameraFOV(v > minVerticalFOV ? v : minVerticalFOV);
}

float CameraFOV::GetCameraAspect() const {
    const Camera* camera = cam.Get();
    return camera != nullptr ? camera->Aspect() : 1.0f;
}

void CameraFOV::SetCameraFOV(float fov) {
    if (Camera* camera = cam.Get()) {
        camera->SetFieldOfView(fov);
    }
}
