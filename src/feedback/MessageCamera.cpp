/*
 * Looks up the main camera only when the caller's cached reference is empty, so later calls reuse
 * it.
 */
#include "feedback/MessageCamera.h"

#include "platform/render/Camera.h"

Vector3 MessageCamera::ToScreen(Ref<Camera>& cam, Engine& engine, Vector3 worldPosition) {
    if (!cam) {
        cam = Camera::Main(engine);
    }
    const Camera* camera = cam.Get();
    return camera != nullptr ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
}
