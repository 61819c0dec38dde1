#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class GameLevel;
class Head;

/// One place on the ring. It keeps a queue of heads: the first is served (active), the others
/// wait inactive in arrival order. After its head explodes it serves the next one a second
/// later, or takes a waiting head from another slot when its own queue has run dry.
class HeadSlot : public Component {
  public:
    void Prepare(GameLevel& level) { gameLevel = &level; }
    /// Moves the slot `radius` along its own forward direction and serves its first head.
    void Init(float radius);
    /// Queues `head`: it becomes a child of this slot, at its origin, and waits inactive.
    void AddHead(Head& head);
    /// Serves the first queued head, or one taken from another slot; the target of the
    /// delayed call "ServeNewHead".
    void ServeNewHead();
    void RemoveHead(Head* head);
    /// The first waiting head (never the served one), or nullptr.
    Head* GetAnInactiveHead() const;
    bool IsComplete() const { return heads.empty(); }

    Ref<GameLevel> gameLevel;
    std::vector<Ref<Head>> heads;  ///< [0] served (or next to be served), the rest waiting

    /// A slot has dropped its exploded head.
    inline static Event<> onHeadExplode;
    static constexpr float serveDelay = 1.0f;  ///< s from an explosion to the next serve

  private:
    void OnHeadExplode();
};
