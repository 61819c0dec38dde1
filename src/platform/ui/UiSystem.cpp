/*
 * Keeps the lists of active canvases and routers and, once a frame, turns queued pointer events
 * into calls on the current router. Events gather in one vector and are delivered from another,
 * swapped at the start of delivery. The components register and remove themselves, and the lists
 * do not own them.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/InputTap.h"

UiSystem& UiSystem::Of(Engine& engine) { return engine.SystemOf<UiSystem>(engine); }

void UiSystem::BeforeLogic(float) {
    // Done before delivery, so taps are tested against canvases fitted to this frame's screen
    // size.
    for (Canvas* canvas : canvases_) {
        canvas->FitTo(engine_->ScreenWidth(), engine_->ScreenHeight());
    }
    // An event queued during delivery lands in the other vector and waits for the next frame, so
    // the loop below never sees its list grow.
    delivering_.swap(pending_);
    if (tap_ != nullptr) {
        tap_->Filter(engine_->Clock().frameCount, delivering_);
    }
    for (const PointerEvent& event : delivering_) {
        // Tested for each event because a click may remove the router; the events left over are
        // then dropped.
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

const std::vector<Canvas*>& UiSystem::CanvasesInDrawingOrder() {
    // Insertion sort in place: stable, allocates nothing, and the list is short and nearly
    // always sorted already.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        // The strict comparison keeps equal orders as they came: orders 0, 2, 1 take one swap, and
        // 1, 1 take none.
        for (size_t j = i; j > 0 && canvases_[j - 1]->SortOrder() > canvases_[j]->SortOrder();
             --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    return canvases_;
}

void UiSystem::Add(Canvas& canvas) {
    // Adding a canvas twice leaves one entry, so it is not drawn twice.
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
        // The router registered earliest among those left takes over.
        current_ = routers_.empty() ? nullptr : routers_.front();
    }
}
