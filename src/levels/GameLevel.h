#pragma once

#include <cstdint>
#include <vector>

#include "core/QueuedHead.h"
#include "levels/HeadSlot.h"
#include "platform/scene/Component.h"

class Head;
class Scene;

/// The ring of head slots around the rotor. It deals heads to the slots in turn, lends a
/// waiting head to a slot that has run dry, and completes the level when every slot is empty.
class GameLevel : public Component {
  public:
    /// Clones `slotCount` slots under headSlotParent, turned 360 / slotCount degrees apart
    /// (truncated: the last gap takes the remainder).
    void PrepareSlots(int32_t slotCount);
    /// Moves every slot out to the circle and serves its first head.
    void Init();
    /// Deals `head` to the next slot in turn.
    void AddHead(Head& head);
    /// Deals a head, as a record, to the next slot in turn.
    void AddHead(const QueuedHead& record) {
        // The slot of head n is n mod the slot count; a level can deal millions, so the slot
        // is carried along from the last deal rather than divided out every time.
        if (dealtIndex != headIndex || dealtSlot >= slots.size()) {
            dealtSlot = static_cast<size_t>(headIndex % static_cast<int32_t>(slots.size()));
        }
        slots[dealtSlot]->AddHead(record);
        headIndex += 1;
        dealtIndex = headIndex;
        dealtSlot = dealtSlot + 1 == slots.size() ? 0 : dealtSlot + 1;
    }
    /// A new head of `record`'s kind and hit points, cloned from its template into `scene` (no
    /// parent, active); nullptr when the kind has no template with a Head.
    static Head* MakeHead(Scene& scene, const QueuedHead& record);
    /// Heads dealt and not yet burst, in slots or queued.
    size_t HeadsLeft() const;
    /// Takes the first waiting head of the lowest-index slot that has one.
    bool TryGetHead(Head*& head);
    /// Run at every explosion: completes the level once no slot holds a head.
    void CheckLevelComplete();

    Ref<SceneObject> headSlotParent;  ///< its transform is the centre of the slot circle
    float slotCircleRadius = 0.0f;    ///< distance of each slot from the centre
    std::vector<Ref<HeadSlot>> slots;
    int32_t headIndex = 0;  ///< heads dealt so far

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    int32_t dealtIndex = -1;  ///< headIndex after the last record dealt
    size_t dealtSlot = 0;     ///< the slot of head dealtIndex

};
