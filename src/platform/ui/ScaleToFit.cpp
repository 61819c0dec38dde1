#include "platform/ui/ScaleToFit.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void ScaleToFit::FitInside(Vector2 canvasSize) {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        return;
    }
    const Vector2 size = rect->Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const Vector2 room = glm::max(canvasSize - 2.0f * margin_, Vector2{1.0f});
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    rect->SetLocalScale({scale, scale, 1.0f});
}

void ScaleToFit::AttachToEngine() { UiSystem::Of(GetEngine()).Add(*this); }

void ScaleToFit::DetachFromEngine() { UiSystem::Of(GetEngine()).Remove(*this); }
