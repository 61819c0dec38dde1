#include "levels/LevelCreator.h"

#include "core/TemplateLibrary.h"
#include "heads/Head.h"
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
        Head* head = CreateHead(minType);
        if (head == nullptr) {
            return;
        }
        createdHp += head->hp;
    }
    for (HeadType type : typeList) {
        if (type == minType) {
            continue;
        }
        Head* head = CreateHead(type);
        if (head == nullptr) {
            return;
        }
        createdHp += head->hp;
    }
    // Then heads of listed kinds, drawn as often as they are listed, until the budget is met.
    Random& random = GetEngine().GetRandom();
    while (createdHp < totalHp) {
        const int32_t k = random.Range(0, static_cast<int32_t>(headTypes.size()));
        Head* head = CreateHead(headTypes[static_cast<size_t>(k)]);
        if (head == nullptr) {
            return;
        }
        createdHp += head->hp;
    }
    gameLevel->Init();
}

Head* LevelCreator::CreateHead(HeadType type) {
    const int32_t hp = HeadSpecs::Instance()->GetRandomHP(type);
    Head* head = TemplateLibrary::Instance()->GetHead(type).InstantiateAs<Head>(GetScene());
    // Without a template the budget loop would never end.
    WS_ASSERT(head != nullptr,
              "every head kind needs a template with a Head: check TemplateLibrary");
    if (head == nullptr) {
        return nullptr;
    }
    head->SetHp(hp);
    head->headType = type;
    gameLevel->AddHead(*head);
    return head;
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
