#include "levels/LevelOperator.h"

#include <string>
#include <vector>

#include "core/PlayerDataManager.h"
#include "platform/services/Analytics.h"

void LevelOperator::InitLevel() {
    levelManager = LevelManager::Instance();
    int32_t totalHp = 0;
    int32_t slotCount = 0;
    std::vector<HeadType>* headTypes = nullptr;
    levelManager->GetLevelData(totalHp, slotCount, headTypes);
    levelCreator->CraeteLevel(totalHp, slotCount, *headTypes, createdHp);
}

void LevelOperator::OnFirstFrame() {
    InitLevel();
    GetEngine().Analytics().LevelStarted(
        std::to_string(PlayerDataManager::PlayerData()->levelNumber + 1));
}
