#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

float Canvas::ScaleFor(Vector2 reference, int32_t screenWidth, int32_t screenHeight) {
    return std::min(static_cast<float>(screenWidth) / reference.x,
                    static_cast<float>(screenHeight) / reference.y);
}

void Canvas::SetReferenceSize(Vector2 reference) {
    if (reference == reference_) {
        return;
    }
    reference_ = reference;
    fitDirty_ = true;
}

Vector2 Canvas::Size() const {
    const auto* root = dynamic_cast<const RectTransform*>(&GetTransform());
    return root != nullptr ? root->Size() : Vector2{0.0f};
}

void Canvas::Refit() {
    fittedWidth_ = 0;
    FitTo(lastWidth_, lastHeight_);
}

void Canvas::FitTo(int32_t screenWidth, int32_t screenHeight) {
    auto* root = dynamic_cast<RectTransform*>(&GetTransform());
    lastWidth_ = screenWidth;
    lastHeight_ = screenHeight;
    if (root == nullptr || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    const bool newScreen = screenWidth != fittedWidth_ || screenHeight != fittedHeight_;
    if (!newScreen && !fitDirty_) {
        return;
    }
    fittedWidth_ = screenWidth;
    fittedHeight_ = screenHeight;
    if (newScreen) {
        onScreenChanged.Raise(screenWidth, screenHeight);
    }
    fitDirty_ = false;
    // The root's size and pivot changes keep every element's anchored position.
    const float scale = ScaleFor(reference_, screenWidth, screenHeight);
    const Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    root->SetPivot({0.5f, 0.5f});
    root->SetSizeDelta(screen / scale);
    root->SetLocalScale({scale, scale, 1.0f});
    root->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    root->SetRotation(Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
}

void Canvas::AttachToEngine() {
    Engine& engine = GetEngine();
    UiSystem::Of(engine).Add(*this);
    // Forgets the last fitted width, so FitTo() does not skip its work when the screen size is
    // unchanged.
    fittedWidth_ = 0;
    FitTo(engine.ScreenWidth(), engine.ScreenHeight());
}

void Canvas::DetachFromEngine() { UiSystem::Of(GetEngine()).Remove(*this); }
