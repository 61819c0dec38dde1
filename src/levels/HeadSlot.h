#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/QueuedHead.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class GameLevel;
class Head;

/// One place on the ring. It keeps a queue of heads: the first is served (active), the others
/// wait inactive in arrival order. After its head explodes it serves the next one a second
/// later, or takes a waiting head from another slot when its own queue has run dry.
///
/// Only the first `heldHeads` of the queue are objects (`heads`); the rest wait as records
/// (`queued`), so a level's cost does not grow with its number of heads. Whenever a head leaves
/// the objects, the next record is made into a head at the slot's origin.
class HeadSlot : public Component {
  public:
    void Prepare(GameLevel& level) { gameLevel = &level; }
    /// Moves the slot `radius` along its own forward direction and serves its first head.
    void Init(float radius);
    /// Queues `head`: it becomes a child of this slot, at its origin, and waits inactive. Behind
    /// records it is kept as a record too, and the object goes.
    void AddHead(Head& head);
    /// Queues a head as a record; it is made an object at once while it is among the first
    /// `heldHeads` of the queue.
    void AddHead(const QueuedHead& record) {
        queued.push_back(Pack(record));
        if (heads.size() < heldHeads) {
            HoldNextHeads();
        }
    }
    /// Serves the first queued head, or one taken from another slot; the target of the
    /// delayed call "ServeNewHead".
    void ServeNewHead();
    void RemoveHead(Head* head);
    /// The first waiting head (never the served one), or nullptr.
    Head* GetAnInactiveHead() const;
    bool IsComplete() const { return heads.empty(); }
    /// Heads in the queue, objects and records together.
    size_t QueueLength() const { return heads.size() + queued.size(); }
    /// The largest hit points a record holds.
    static constexpr int32_t maxQueuedHp = (1 << 28) - 1;
    /// The head at `place` of the queue (0 the served one) as a record: what an object holds now,
    /// or the waiting record.
    QueuedHead QueuedAt(size_t place) const;

    Ref<GameLevel> gameLevel;
    std::vector<Ref<Head>> heads;  ///< [0] served (or next to be served), then waiting objects
    /// The records of the queue after `heads`, in arrival order.
    std::vector<QueuedHead> WaitingRecords() const;

    /// The served head and the next one, which another slot may take.
    static constexpr size_t heldHeads = 2;

    /// A slot has dropped its exploded head.
    inline static Event<> onHeadExplode;
    static constexpr float serveDelay = 1.0f;  ///< s from an explosion to the next serve

  private:
    void OnHeadExplode();
    /// Makes records into objects until `heldHeads` stand (or the records run out).
    void HoldNextHeads();
    /// A record in four bytes (kind in the top four bits, hit points below): the queues of a
    /// level in the millions of heads stay a few megabytes.
    static uint32_t Pack(const QueuedHead& record) {
        const auto kind = static_cast<uint32_t>(record.kind) & 0xFu;
        const int32_t hp = record.hp < 0 ? 0 : record.hp > maxQueuedHp ? maxQueuedHp : record.hp;
        return (kind << 28) | static_cast<uint32_t>(hp);
    }
    static QueuedHead Unpack(uint32_t packed) {
        return QueuedHead{static_cast<HeadType>(packed >> 28),
                          static_cast<int32_t>(packed & static_cast<uint32_t>(maxQueuedHp))};
    }

    std::deque<uint32_t> queued;  ///< the records after `heads`, packed

};
