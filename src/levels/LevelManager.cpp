/*
 * Finds the plan for the player's current level, appending a generated record when the level
 * number is past the end of the list.
 */
#include "levels/LevelManager.h"

#include "core/PlayerDataManager.h"

void LevelManager::GetLevelData(int32_t& totalHp, int32_t& slotCount,
                                std::vector<HeadType>*& headTypes) {
    const int32_t i = PlayerDataManager::PlayerData()->levelNumber;
    Level* level = nullptr;
    if (i >= 0 && i < static_cast<int32_t>(levels.size())) {
        level = &levels[static_cast<size_t>(i)];
    } else {
        // With three records, indexes 0 to 2 are found above and index 3 appends the fourth.
        levels.emplace_back();
        level = &levels.back();
    }
    if (!level->initialized) {
        level->Prepare(startHP, hpChangeRate, i);
    }
    totalHp = level->totalHP;
    slotCount = level->slotCount;
    headTypes = &level->headTypes;
}
