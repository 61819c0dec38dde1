/*
 * Runs the start of a level in a fixed order: fetch the plan, build the heads, report to
 * analytics, then record a trace event. The trace comes after the build because it finds the heads
 * by scanning the scene.
 */
#include "levels/LevelOperator.h"

#include <string>
#include <vector>

#include "core/PlayerDataManager.h"
#include "core/TraceNames.h"
#include "heads/Head.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/EventTrace.h"

void LevelOperator::InitLevel() {
    levelManager = LevelManager::Instance();
    int32_t totalHp = 0;
    int32_t slotCount = 0;
    std::vector<HeadType>* headTypes = nullptr;
    // Points headTypes at a list the manager owns, so it is read here but not freed.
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
    // Spares the scan of the scene's objects when tracing is off.
    if (!trace.Enabled()) {
        return;
    }
    std::string heads;
    // Every head made for the level, served or waiting in its slot's queue.
    for (const auto& object : GetScene().Objects()) {
        if (const Head* head = object->GetComponent<Head>()) {
            // The separator goes before every name but the first, so the string has no leading
            // space.
            heads += std::string(heads.empty() ? "" : " ") + TraceNames::Of(head->headType);
        }
    }
    const PlayerData& record = *PlayerDataManager::PlayerData();
    trace.Record("level_started",
                 {{"level", record.levelNumber + 1}, {"money", record.money}, {"heads", heads}});
}
