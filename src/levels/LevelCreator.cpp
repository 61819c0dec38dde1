#include "levels/LevelCreator.h"

#include "levels/HeadSpecs.h"
#include "platform/core/Assert.h"
#include "platform/scene/Engine.h"

void LevelCreator::CraeteLevel(int32_t totalHp, int32_t headSlotCount,
                               const std::vector<HeadType>& headTypes, int32_t& createdHp) {
    WS_ASSERT(headSlotCount > 0,
              "a level needs at least one head slot: check the level's slotCount");
    WS_ASSERT(!headTypes.empty(),
              "a level needs at least one head kind: raise its totalHP or list its headTypes");
    if (headSlotCount <= 0 || headTypes.empty()) {
        return;
    }
    const HeadType minType = GetMinHeadType(headTypes);
    const std::vector<HeadType> typeList = GetHeadTypes(headTypes);
    createdHp = 0;
    gameLevel->PrepareSlots(headSlotCount);
    // A level can deal millions of heads: the hit-point ranges are looked up once.
    const HeadSpecs& ranges = *HeadSpecs::Instance();
    for (int32_t kind = 0; kind < kHeadTypeCount; ++kind) {
        hpIntervals[static_cast<size_t>(kind)] = ranges.GetHpInterval(static_cast<HeadType>(kind));
    }
    // The draws run on a copy of the game's random source, put back once the heads are dealt:
    // held in registers, a level of millions of heads deals in milliseconds. Making a head
    // draws nothing (its draws come from its first frame on), so no draw falls in between.
    Random& source = GetEngine().GetRandom();
    Random random = source;

    // First one head per slot: the weakest kind everywhere but in two slots, then one of each
    // other listed kind, so every kind of the level shows from the start.
    bool dealt = true;
    for (int32_t i = 0; dealt && i < headSlotCount - 2; ++i) {
        dealt = CreateHead(minType, random, createdHp);
    }
    for (size_t i = 0; dealt && i < typeList.size(); ++i) {
        dealt = typeList[i] == minType || CreateHead(typeList[i], random, createdHp);
    }
    // Then heads of listed kinds, drawn as often as they are listed, until the budget is met.
    const auto kindCount = static_cast<int32_t>(headTypes.size());
    while (dealt && createdHp < totalHp) {
        const int32_t k = random.Range(0, kindCount);
        dealt = CreateHead(headTypes[static_cast<size_t>(k)], random, createdHp);
    }
    source = random;
    if (!dealt) {
        return;
    }
    gameLevel->Init();
}

inline bool LevelCreator::CreateHead(HeadType type, Random& random, int32_t& createdHp) {
    // HeadSpecs.GetRandomHP's rule: min <= hp < max from the game's random source.
    const auto kind = static_cast<size_t>(type);
    const auto [min, max] = kind < hpIntervals.size() ? hpIntervals[kind] : std::pair{60, 100};
    const int32_t hp = random.Range(min, max);
    // A kind without hit points would keep the budget loop going for ever.
    WS_ASSERT(hp > 0, "every head kind needs hit points above 0: check HeadSpecs");
    if (hp <= 0) {
        return false;
    }
    gameLevel->AddHead(QueuedHead{type, hp});
    createdHp += hp;
    return true;
}

HeadType LevelCreator::GetMinHeadType(const std::vector<HeadType>& headTypes) {
    HeadType minType = headTypes.front();
    for (HeadType type : headTypes) {
        if (type <= minType) {
            minType = type;
        }
    }
    return minType;
}

std::vector<HeadType> LevelCreator::GetHeadTypes(const std::vector<HeadType>& headTypes) {
    return std::vector<HeadType>(headTypes.begin(), headTypes.end());
}
