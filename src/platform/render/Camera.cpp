/*
 * Turns a camera's transform and lens values into view and projection matrices, and uses both to
 * map world points to pixels. The matrices are computed anew on each call, so they follow the
 * transform and screen size without any update step. While attached, the camera is listed in the
 * engine's RenderRegistry, which is where Main looks for it.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

float Camera::Aspect() const {
    // A positive aspect_ overrides the screen's ratio; zero or less means follow the screen.
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    const Engine& engine = GetEngine();
    return static_cast<float>(engine.ScreenWidth()) / static_cast<float>(engine.ScreenHeight());
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    near_ = nearClip;
    far_ = farClip;
}

Matrix4 Camera::ViewMatrix() const {
    // Rows are the camera's right, up and forward: view space has x right, y up and z the
    // distance ahead, the way the game's rotations read (a turn about up takes forward to right).
    const Transform& t = GetTransform();
    const Vector3 right = t.Right();
    const Vector3 up = t.Up();
    const Vector3 forward = t.Forward();
    const Vector3 eye = t.Position();
    Matrix4 view(1.0f);
    for (int column = 0; column < 3; ++column) {
        // GLM indexes by column first, so this writes the axes as rows. That transpose undoes the
        // rotation because the axes are perpendicular unit vectors.
        view[column][0] = right[column];
        view[column][1] = up[column];
        view[column][2] = forward[column];
    }
    // Moves the eye to the origin, measured along the camera's axes. With the eye at z = -10
    // looking along +z, the last term is 10, so the world origin lies 10 ahead.
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(up, eye);
    view[3][2] = -glm::dot(forward, eye);
    return view;
}

Matrix4 Camera::ProjectionMatrix() const {
    // The left-handed form matches ViewMatrix, where z grows ahead; depth runs from -1 to 1 after
    // the divide.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const Engine& engine = GetEngine();
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // Maps -1..1 to pixels: 0.5 on a 1920-wide screen gives 0.75 * 1920 = 1440. In the same way y
    // grows upwards from the bottom edge.
    const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(engine.ScreenWidth());
    const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(engine.ScreenHeight());
    // The z returned is the distance ahead, not a depth value. Behind the camera it is negative
    // and x and y come out mirrored, so check it before using them.
    return {x, y, view.z};
}

Camera* Camera::Main(Engine& engine) {
    const auto& cameras = RenderRegistry::Of(engine).List<Camera>();
    for (Camera* camera : cameras) {
        if (camera->Object().CompareTag("MainCamera")) {
            return camera;
        }
    }
    // Without a tagged camera the first one listed is used; the result is null only when there are
    // none.
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::AttachToEngine() { RenderRegistry::Of(GetEngine()).Add(*this); }
void Camera::DetachFromEngine() { RenderRegistry::Of(GetEngine()).Remove(*this); }
