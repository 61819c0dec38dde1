#pragma once

#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/scene/EngineSystem.h"

class Canvas;
class Engine;
class EventRouter;
class InputTap;

/// A press or release of the mouse or a finger, in screen pixels from the bottom left.
struct PointerEvent {
    enum class Kind { Down, Up } kind;
    Vector2 position;
};

/// The UI's part of every frame, run with the engine systems before any component: canvases
/// are fitted to the screen, then the pointer events the front end queued go to the current
/// input event router.
class UiSystem final : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}
    static UiSystem& Of(Engine& engine);

    void BeforeLogic(float deltaTime) override;
    int32_t FramePhase() const override { return kInput; }
    void QueuePointer(PointerEvent event) { pending_.push_back(event); }
    /// Every frame's events pass through `tap` (not owned; null for none) before delivery.
    void SetTap(InputTap* tap) { tap_ = tap; }

    /// The active canvases, lowest sort order first (in the order they came, within an order).
    const std::vector<Canvas*>& CanvasesInDrawingOrder();
    EventRouter* CurrentRouter() const { return current_; }

  private:
    friend class Canvas;
    friend class EventRouter;
    // Registration, called by the UI components as they become active or stop.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(EventRouter& router);
    void Remove(EventRouter& router);

    Engine* engine_;
    std::vector<Canvas*> canvases_;
    std::vector<EventRouter*> routers_;
    EventRouter* current_ = nullptr;
    InputTap* tap_ = nullptr;
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> delivering_;
};
