#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputTap.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScaleToFit.h"

UiSystem& UiSystem::Of(Engine& engine) { return engine.SystemOf<UiSystem>(engine); }

void UiSystem::BeforeLogic(float) {
    for (Canvas* canvas : canvases_) {
        canvas->FitTo(engine_->ScreenWidth(), engine_->ScreenHeight());
    }
    const Vector2 canvasSize = Vector2{static_cast<float>(engine_->ScreenWidth()),
                                       static_cast<float>(engine_->ScreenHeight())} /
                               Canvas::ScaleFor(engine_->ScreenWidth(), engine_->ScreenHeight());
    for (ScaleToFit* fit : fits_) {
        fit->FitInside(canvasSize);
    }
    // Keys are placed after the canvases are fitted: a resize in the same frame counts.
    taking_.swap(pending_);
    for (const Queued& queued : taking_) {
        if (!queued.key) {
            delivering_.push_back(queued.pointer);
        } else if (const std::optional<Vector2> at = KeyPoint(*queued.key)) {
            delivering_.push_back({PointerEvent::Kind::Down, *at});
            delivering_.push_back({PointerEvent::Kind::Up, *at});
        }
    }
    taking_.clear();
    if (tap_ != nullptr) {
        tap_->Filter(engine_->Clock().frameCount, delivering_);
    }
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

bool UiSystem::Shown(const KeyShortcut& shortcut) const {
    // A control its groups hide (seen through, letting taps through) takes no key: its place
    // would pass the press to whatever lies beneath.
    CollectUi(*engine_, shown_);
    for (const UiElement& element : shown_) {
        if (&element.graphic->Object() == &shortcut.Object()) {
            return element.takesInput && element.alpha > 0.0f;
        }
    }
    return false;
}

std::optional<Vector2> UiSystem::KeyPoint(Key key) const {
    for (auto it = shortcuts_.rbegin(); it != shortcuts_.rend(); ++it) {
        if ((*it)->GetKey() != key) {
            continue;
        }
        const auto* rect = dynamic_cast<const RectTransform*>(&(*it)->GetTransform());
        if (rect == nullptr || !Shown(**it)) {
            continue;
        }
        const Vector2 centre = rect->RectMin() + rect->Size() * 0.5f;
        const Vector3 world = rect->TransformPoint({centre.x, centre.y, 0.0f});
        return Vector2{world.x, world.y};
    }
    return std::nullopt;
}

void UiSystem::Add(KeyShortcut& shortcut) {
    if (std::find(shortcuts_.begin(), shortcuts_.end(), &shortcut) == shortcuts_.end()) {
        shortcuts_.push_back(&shortcut);
    }
}

void UiSystem::Remove(KeyShortcut& shortcut) { std::erase(shortcuts_, &shortcut); }

void UiSystem::Add(ScaleToFit& fit) {
    if (std::find(fits_.begin(), fits_.end(), &fit) == fits_.end()) {
        fits_.push_back(&fit);
    }
    fit.FitInside(Vector2{static_cast<float>(engine_->ScreenWidth()),
                          static_cast<float>(engine_->ScreenHeight())} /
                  Canvas::ScaleFor(engine_->ScreenWidth(), engine_->ScreenHeight()));
}

void UiSystem::Remove(ScaleToFit& fit) { std::erase(fits_, &fit); }
