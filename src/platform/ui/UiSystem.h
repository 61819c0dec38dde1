#pragma once

#include <optional>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/scene/EngineSystem.h"
#include "platform/ui/Key.h"
#include "platform/ui/UiLayout.h"

class Canvas;
class Engine;
class EventRouter;
class InputTap;
class KeyShortcut;
class ScaleToFit;

/// A press or release of the mouse or a finger, in screen pixels from the bottom left.
struct PointerEvent {
    enum class Kind { Down, Up } kind = Kind::Down;
    Vector2 position{0.0f};
};

/// The UI's part of every frame, run with the engine systems before any component: canvases
/// are fitted to the screen, then the pointer events and keys the front end queued go to the
/// current input event router, in the order they came (a key as a press and release at the
/// centre of its shortcut's control).
class UiSystem final : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}
    static UiSystem& Of(Engine& engine);

    void BeforeLogic(float deltaTime) override;
    int32_t FramePhase() const override { return kInput; }
    void QueuePointer(PointerEvent event) { pending_.push_back({event, std::nullopt}); }
    /// One press of `key`: at the start of the next frame it becomes a press and release at
    /// the centre of the key's shortcut (KeyShortcut), or nothing when none is active or its
    /// control is hidden (seen through, or letting taps through).
    void QueueKey(Key key) { pending_.push_back({{}, key}); }
    /// The screen point a press of `key` would land on now, if an active shortcut has it.
    std::optional<Vector2> KeyPoint(Key key) const;
    /// Every frame's events pass through `tap` (not owned; null for none) before delivery.
    void SetTap(InputTap* tap) { tap_ = tap; }

    /// The active canvases, lowest sort order first (in the order they came, within an order).
    const std::vector<Canvas*>& CanvasesInDrawingOrder();
    EventRouter* CurrentRouter() const { return current_; }

  private:
    friend class Canvas;
    friend class EventRouter;
    friend class KeyShortcut;
    friend class ScaleToFit;
    // Registration, called by the UI components as they become active or stop.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(EventRouter& router);
    void Remove(EventRouter& router);
    void Add(KeyShortcut& shortcut);
    void Remove(KeyShortcut& shortcut);
    bool Shown(const KeyShortcut& shortcut) const;
    void Add(ScaleToFit& fit);
    void Remove(ScaleToFit& fit);

    struct Queued {
        PointerEvent pointer;
        std::optional<Key> key;
    };

    Engine* engine_;
    std::vector<Canvas*> canvases_;
    std::vector<EventRouter*> routers_;
    EventRouter* current_ = nullptr;
    InputTap* tap_ = nullptr;
    std::vector<KeyShortcut*> shortcuts_;
    std::vector<ScaleToFit*> fits_;
    std::vector<Queued> pending_;
    std::vector<Queued> taking_;
    mutable std::vector<UiElement> shown_;
    std::vector<PointerEvent> delivering_;
};
