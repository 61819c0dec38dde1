#include "levels/LevelOperator.h"

#include <string>
#include <vector>

#include "core/PlayerDataManager.h"
#include "core/TraceNames.h"
#include "levels/GameLevel.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/EventTrace.h"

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
    TraceLevelStarted();
}

void LevelOperator::TraceLevelStarted() {
    EventTrace& trace = GetEngine().Trace();
    if (!trace.Enabled()) {
        return;
    }
    // Every head dealt for the level, served or waiting, in the order it was dealt: head n sits
    // at place n / slots of slot n % slots.
    std::string heads;
    const GameLevel& level = *levelCreator->gameLevel;
    const size_t slotCount = level.slots.size();
    for (size_t n = 0; slotCount > 0; ++n) {
        const HeadSlot& slot = *level.slots[n % slotCount];
        const size_t place = n / slotCount;
        if (place >= slot.QueueLength()) {
            break;
        }
        if (!heads.empty()) {
            heads += ' ';
        }
        heads += TraceNames::Of(slot.QueuedAt(place).kind);
    }
    const PlayerData& record = *PlayerDataManager::PlayerData();
    trace.Record("level_started",
                 {{"level", record.levelNumber + 1}, {"money", record.money}, {"heads", heads}});
}
