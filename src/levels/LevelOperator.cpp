#include "levels/LevelOperator.h"

#include <string>
#include <vector>

#include "core/LevelResume.h"
#include "core/PlayerDataManager.h"
#include "core/TraceNames.h"
#include "heads/Head.h"
#include "levels/GameLevel.h"
#include "levels/GameManager.h"
#include "platform/scene/Engine.h"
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

void LevelOperator::ResumeLevel(const ResumeRecord& record) {
    GameLevel& level = *levelCreator->gameLevel;
    level.PrepareSlots(static_cast<int32_t>(record.slots.size()));
    for (size_t s = 0; s < record.slots.size() && s < level.slots.size(); ++s) {
        HeadSlot& slot = *level.slots[s];
        for (const QueuedHead& head : record.slots[s].heads) {
            slot.AddHead(head);
        }
        // The served head may have been hit: its payout and its bar count from its start.
        if (!slot.heads.empty()) {
            if (Head* served = slot.heads[0].Get()) {
                served->SetHp(record.slots[s].servedStartHp);
                served->hp = record.slots[s].heads[0].hp;
            }
        }
    }
    level.headIndex = static_cast<int32_t>(record.HeadsLeft());
    createdHp = record.createdHp;
    level.Init();
    GameManager::Instance()->RestoreProgress(record.totalProgress);
}

void LevelOperator::OnFirstFrame() {
    const LevelResume* resume = LevelResume::Instance();
    const std::optional<ResumeRecord>* resumed = resume != nullptr ? &resume->Taken() : nullptr;
    if (resumed != nullptr && resumed->has_value()) {
        ResumeLevel(**resumed);
    } else {
        InitLevel();
    }
    // Every start counts as one, a resumed one too.
    GetEngine().Analytics().LevelStarted(
        std::to_string(PlayerDataManager::PlayerData()->levelNumber + 1));
    TraceLevelStarted();
    if (resumed != nullptr && resumed->has_value()) {
        TraceLevelResumed(**resumed);
    }
}

void LevelOperator::TraceLevelResumed(const ResumeRecord& record) {
    EventTrace& trace = GetEngine().Trace();
    if (!trace.Enabled()) {
        return;
    }
    std::string slappers;
    for (SlapperType type : record.ring) {
        slappers += std::string(slappers.empty() ? "" : " ") + TraceNames::Of(type);
    }
    const PlayerData& player = *PlayerDataManager::PlayerData();
    trace.Record("level_resumed", {{"level", player.levelNumber + 1},
                                   {"money", player.money},
                                   {"slappers", slappers},
                                   {"income", record.incomeRateLevel},
                                   {"speed", record.speedLevel},
                                   {"slapper", record.slapperLevel},
                                   {"merge", record.mergeLevel},
                                   {"heads_left", static_cast<int64_t>(record.HeadsLeft())},
                                   {"hp_left", record.HpLeft()}});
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
