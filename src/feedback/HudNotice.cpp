#include "feedback/HudNotice.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void HudNotice::OnCreate() {
    if (SceneObject* shown = strip.Get(); shown != nullptr && left_ <= 0.0f) {
        shown->SetActive(false);
    }
}

void HudNotice::Show(std::string message) {
    if (Text* label = text.Get()) {
        label->SetText(std::move(message));
    }
    if (SceneObject* shown = strip.Get()) {
        shown->SetActive(true);
    }
    left_ = duration;
}

std::string HudNotice::Message() const {
    const Text* label = text.Get();
    return Showing() && label != nullptr ? label->GetText() : std::string();
}

void HudNotice::OnFrame(float) {
    if (left_ <= 0.0f) {
        return;
    }
    left_ -= GetEngine().Clock().unscaledDeltaTime;
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        if (SceneObject* shown = strip.Get()) {
            shown->SetActive(false);
        }
    }
}
