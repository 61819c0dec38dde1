#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "slappers/SlapperRecipe.h"

/// What the arena benchmarks count of the slaps they stage: the hits heads take, and the ends
/// of contacts with head colliders (each restarts that head's settling routine, a new coroutine
/// frame each time, so those frames are told apart from the rest).
namespace slap_counters {

inline int g_hits = 0;
inline void CountHit(int32_t) { ++g_hits; }

inline int g_contactEnds = 0;
struct ContactEndCounter : Component {
    void OnContactEnd(Collider& other) override {
        g_contactEnds += other.Object().CompareTag("Head");
    }
};
inline void CountContactEnds(const SlapperParts& parts) {
    parts.hitter.AddComponent<ContactEndCounter>();
}

}  // namespace slap_counters
