#include "heads/HPBar.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

void HPBar::SetHpBar(int32_t hp) {
    if (!Object().ActiveInScene()) {
        return;
    }
    // A bar that was never given a total shows empty rather than a non-finite scale.
    fillScale.x = totalHp != 0 ? static_cast<float>(hp) / static_cast<float>(totalHp) : 0.0f;
    if (SceneObject* fillObject = fill.Get()) {
        fillObject->GetTransform().SetLocalScale(fillScale);
    }
}

void HPBar::OnFirstFrame() {
    fillScale = Vector3{1.0f};
    if (Camera* camera = Camera::Main(GetEngine())) {
        GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}
