#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/FaultBarrier.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

ContactTracker::Touch ContactTracker::MakeTouch(uint32_t idA, Collider* a, uint32_t idB,
                                                Collider* b, bool trigger) {
    // Either order of the same two colliders must give one key: ids 7 and 3 become 3 in the high
    // half and 7 in the low. The pointers swap along with their ids.
    if (idA > idB) {
        std::swap(idA, idB);
        std::swap(a, b);
    }
    return {(uint64_t{idA} << 32) | idB, a, b, trigger};
}

void ContactTracker::Forget(uint32_t id) {
    for (Pair& pair : pairs_) {
        if (static_cast<uint32_t>(pair.key >> 32) == id || static_cast<uint32_t>(pair.key) == id) {
            // Only marked here, so that the next Update still finds the pair and reports its end.
            pair.forgotten = true;
        }
    }
}

void ContactTracker::End(const Pair& pair) {
    // The kind comes from the flag stored at the begin, so a pair ends as what it began as.
    events_.push_back({pair.trigger ? Kind::TriggerEnd : Kind::ContactEnd, pair.a, pair.b});
}

void ContactTracker::Update(std::vector<Touch>& touches, int32_t endAfterSteps) {
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });
    next_.clear();
    size_t t = 0;
    size_t p = 0;
    // Each pass handles the smallest key left in either list, and both flags are set when the two
    // lists share it. Pairs therefore reach next_ in key order, which the next merge relies on.
    while (t < touches.size() || p < pairs_.size()) {
        const bool takeTouch =
            t < touches.size() && (p == pairs_.size() || touches[t].key <= pairs_[p].key);
        const bool takePair =
            p < pairs_.size() && (t == touches.size() || pairs_[p].key <= touches[t].key);
        if (takeTouch && takePair && !pairs_[p].forgotten) {
            Pair kept = pairs_[p];
            kept.missedSteps = 0;
            next_.push_back(kept);
        } else if (takePair) {
            Pair missed = pairs_[p];
            // With endAfterSteps at 3, two misses in a row keep the pair and the third ends it; a
            // touch in between sets the count back to 0. A forgotten pair does not wait.
            if (missed.forgotten || ++missed.missedSteps >= endAfterSteps) {
                End(missed);
            } else {
                next_.push_back(missed);
            }
        } else {
            const Touch& touch = touches[t];
            events_.push_back(
                {touch.trigger ? Kind::TriggerBegin : Kind::ContactBegin, touch.a, touch.b});
            next_.push_back({touch.key, touch.a, touch.b, touch.trigger, false, 0});
        }
        if (takeTouch) {
            const uint64_t key = touches[t].key;
            while (t < touches.size() && touches[t].key == key) {
                ++t;  // several contact points of one pair
            }
        }
        if (takePair) {
            ++p;
        }
    }
    pairs_.swap(next_);
}

class ContactDispatch {
  public:
    static const char* Hook(ContactTracker::Kind kind) {
        switch (kind) {
            case ContactTracker::Kind::TriggerBegin:
                return "OnTriggerBegin";
            case ContactTracker::Kind::TriggerEnd:
                return "OnTriggerEnd";
            case ContactTracker::Kind::ContactBegin:
                return "OnContactBegin";
            case ContactTracker::Kind::ContactEnd:
                return "OnContactEnd";
        }
        return "contact";
    }

    static void Tell(SceneObject& object, ContactTracker::Kind kind, Collider& other) {
        Log& log = object.GetScene().GetEngine().GetLog();
        // By index and re-reading the size: a handler may add components.
        const auto& components = object.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            // Checked just before each call, since an earlier handler in this loop may have
            // switched this component off.
            if (!c.active_ || c.dead_) {
                continue;
            }
            FaultBarrier::Run(log, Hook(kind), &c, [&c, kind, &other] {
                switch (kind) {
                    case ContactTracker::Kind::TriggerBegin:
                        c.OnTriggerBegin(other);
                        break;
                    case ContactTracker::Kind::TriggerEnd:
                        c.OnTriggerEnd(other);
                        break;
                    case ContactTracker::Kind::ContactBegin:
                        c.OnContactBegin(other);
                        break;
                    case ContactTracker::Kind::ContactEnd:
                        c.OnContactEnd(other);
                        break;
                }
            });
        }
    }
};

void ContactTracker::Deliver() {
    // Handlers may disable colliders, which queues more events: those wait for the next step.
    delivering_.swap(events_);
    for (const Event& e : delivering_) {
        if (Collider* a = e.a.Get(); a != nullptr && e.b.Get() != nullptr) {
            ContactDispatch::Tell(a->Object(), e.kind, *e.b.Get());
        }
        // Both references are read again because the handlers on the first object may have
        // destroyed either collider.
        if (Collider* b = e.b.Get(); b != nullptr && e.a.Get() != nullptr) {
            ContactDispatch::Tell(b->Object(), e.kind, *e.a.Get());
        }
    }
    delivering_.clear();
}
