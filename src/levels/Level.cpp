/*
 * Completes a level plan by filling only the fields still at zero or empty, so hand-made values
 * survive and a second Prepare keeps what the first one filled.
 */
#include "levels/Level.h"

#include <cmath>

#include "levels/HeadSpecs.h"
#include "platform/scene/Engine.h"

void Level::Prepare(int32_t startHP, float rate, int32_t lvl) {
    if (totalHP == 0) {
        const auto growth =
            static_cast<float>(std::pow(static_cast<double>(rate), static_cast<double>(lvl)));
        // A startHP of 100 at rate 1.5 and level index 2 gives 225.
        const float h = growth * static_cast<float>(startHP);
        // Past 50000 the geometric total would run away: it grows by 1000 a level instead.
        totalHP = h > 50000.0f ? lvl * 1000 + 50000 : static_cast<int32_t>(std::floor(h));
    }
    if (slotCount == 0) {
        Engine* engine = Engine::Current();
        // The upper bound is excluded, so this draws 6, 7 or 8.
        slotCount = engine != nullptr ? engine->GetRandom().Range(6, 9) : 6;
    }
    // Must follow the total above, which decides the kinds available.
    if (headTypes.empty()) {
        headTypes = GetAvailableHeadTypes();
    }
    initialized = true;
}

std::vector<HeadType> Level::GetAvailableHeadTypes() const {
    std::vector<HeadType> available;
    HeadSpecs* hitPoints = HeadSpecs::Instance();
    if (hitPoints == nullptr) {
        return available;
    }
    for (int32_t kind = 0; kind < kHeadTypeCount; ++kind) {
        const auto [min, max] = hitPoints->GetHpInterval(static_cast<HeadType>(kind));
        (void)min;
        // Strict: a kind with maximum 70 needs a total of at least 141.
        if (2 * max < totalHP) {
            available.push_back(static_cast<HeadType>(kind));
        }
    }
    return available;
}

void Level::GetLevelData(int32_t& outTotalHP, int32_t& outSlotCount,
                         std::vector<HeadType>& outHeadTypes) const {
    outTotalHP = totalHP;
    outSlotCount = slotCount;
    outHeadTypes = headTypes;
}
