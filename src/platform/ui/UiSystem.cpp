#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"

UiSystem& UiSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<UiSystem>()) {
        return *system;
    }
    return engine.AddSystem(std::make_unique<UiSystem>(engine));
}

void UiSystem::BeforeLogic(float) {
    for (Canvas* canvas : canvases_) {
        canvas->FitTo(engine_->ScreenWidth(), engine_->ScreenHeight());
    }
    delivering_.swap(pending_);
    for (const PointerEvent& event : delivering_) {
        if (current_ == nullptr) {
            break;
        }
        if (event.kind == PointerEvent::Kind::Down) {
            current_->PointerDown(event.position);
        } else {
            current_->PointerUp(event.position);
        }
    }
    delivering_.clear();
}

void UiSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::Add(EventRouter& router) {
    if (std::find(routers_.begin(), routers_.end(), &router) == routers_.end()) {
        routers_.push_back(&router);
    }
    if (current_ == nullptr) {
        current_ = &router;
    }
}

void UiSystem::Remove(EventRouter& router) {
    std::erase(routers_, &router);
    if (current_ == &router) {
        current_ = routers_.empty() ? nullptr : routers_.front();
    }
}
