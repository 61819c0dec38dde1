/*
 * Sizes and scales the root rectangle so that it covers the screen, and registers the canvas with
 * the engine's UiSystem while attached.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

float Canvas::ScaleFor(int32_t screenWidth, int32_t screenHeight) {
    // A 1080 x 2400 screen gives sqrt(1 * 1.25), about 1.118.
    return std::sqrt((static_cast<float>(screenWidth) / kReferenceSize.x) *
                     (static_cast<float>(screenHeight) / kReferenceSize.y));
}

void Canvas::FitTo(int32_t screenWidth, int32_t screenHeight) {
    auto* root = dynamic_cast<RectTransform*>(&GetTransform());
    if (root == nullptr || (screenWidth == fittedWidth_ && screenHeight == fittedHeight_)) {
        return;
    }
    fittedWidth_ = screenWidth;
    fittedHeight_ = screenHeight;
    // The root's size and pivot changes keep every element's anchored position.
    const float scale = ScaleFor(screenWidth, screenHeight);
    const Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    root->SetPivot({0.5f, 0.5f});
    // Dividing by the scale makes size times scale equal the screen again: 1080 x 2400 becomes
    // about 966 x 2147 units.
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
