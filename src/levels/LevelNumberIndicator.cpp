/*
 * Turns the stored level index, which counts from 0, into the label players read.
 */
#include "levels/LevelNumberIndicator.h"

#include <string>

#include "core/PlayerDataManager.h"

void LevelNumberIndicator::OnFirstFrame() {
    levelNumberText->SetText("LEVEL " +
                             std::to_string(PlayerDataManager::PlayerData()->levelNumber + 1));
}
