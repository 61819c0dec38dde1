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

    // First one head per slot: the weakest kind everywhere but in two slots, then one of each
    // other listed kind, so every kind of the level shows from the start.
    for (int32_t i = 0; i < headSlotCount - 2; ++i) {
        if (!CreateHead(minType, createdHp)) {
            return;
        }
    }
    for (HeadType type : typeList) {
        if (type != minType && !CreateHead(type, createdHp)) {
            return;
        }
    }
    // Then heads of listed kinds, drawn as often as they are listed, until the budget is met.
    Random& random = GetEngine().GetRandom();
    while (createdHp < totalHp) {
        const int32_t k = random.Range(0, static_cast<int32_t>(headTypes.size()));
        if (!CreateHead(headTypes[static_cast<size_t>(k)], createdHp)) {
            return;
        }
    }
    gameLevel->Init();
}

bool LevelCreator::CreateHead(HeadType type, int32_t& createdHp) {
    const int32_t hp = HeadSpecs::Instance()->GetRandomHP(type);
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
