#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

class Collider;

/// Turns the collider pairs found touching after each step into begin and end events. A pair
/// ends only after it has been apart for a few steps in a row, so contacts that flicker at the
/// edge report one begin and one end. Colliders are known by ids that are never reused.
class ContactTracker {
  public:
    enum class Kind : uint8_t { TriggerBegin, TriggerEnd, ContactBegin, ContactEnd };

    struct Touch {
        uint64_t key;  ///< the two ids, smaller one high
        Collider* a;
        Collider* b;
        bool trigger;
    };
    static Touch MakeTouch(uint32_t idA, Collider* a, uint32_t idB, Collider* b, bool trigger);

    struct Event {
        Kind kind;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    /// Compares this step's touches (any order, duplicates allowed; the vector is sorted in
    /// place) with the known pairs and appends begins and ends to the event list.
    void Update(std::vector<Touch>& touches, int32_t endAfterSteps);
    /// The collider with this id has left the world: its pairs end at the next update.
    void Forget(uint32_t id);

    std::vector<Event>& Events() { return events_; }
    size_t PairCount() const { return pairs_.size(); }

    /// Hands each event to the active components on both objects, each told of the other
    /// collider. Events naming a destroyed collider are dropped. Clears the list.
    void Deliver();

  private:
    struct Pair {
        uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        bool forgotten;
        int32_t missedSteps;
    };
    void End(const Pair& pair);

    std::vector<Pair> pairs_;  ///< sorted by key
    std::vector<Pair> next_;   ///< the next step's list, kept to reuse its storage
    std::vector<Event> events_;
    std::vector<Event> delivering_;
};
