#include "levels/GameManager.h"

#include <string>

#include "core/LevelResume.h"
#include "core/PlayerDataManager.h"
#include "heads/Head.h"
#include "levels/LevelOperator.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/EventTrace.h"

void GameManager::UpdateProgress(int32_t progress) {
    totalProgress = totalProgress + progress;
    // Both sides are cast because integer division would give 0 until the end; 30 of 120 gives
    // 0.25.
    const float rate =
        static_cast<float>(totalProgress) / static_cast<float>(levelOperator->createdHp);
    hud->SetProgressionBar(rate);
}

void GameManager::LevelComplete() {
    PlayerData& record = *PlayerDataManager::PlayerData();
    // The level just completed, counted from 1.
    GetEngine().Analytics().LevelFinished(true, 0, std::to_string(record.levelNumber + 1));
    GetEngine().Trace().Record("level_finished",
                               {{"level", record.levelNumber + 1}, {"money", record.money}});
    record.levelNumber = record.levelNumber + 1;
    levelCompleted = true;
    LevelResume::Drop();
    confetti->SetActive(true);
    InvokeAfter("OpenLevelCompletePanel", panelDelay, &GameManager::OpenLevelCompletePanel);
}

void GameManager::RestoreProgress(int32_t progress) {
    totalProgress = progress;
    const float rate =
        static_cast<float>(totalProgress) / static_cast<float>(levelOperator->createdHp);
    if (ProgressionBar* bar = hud->progressionBar.Get()) {
        if (Image* fill = bar->fillImage.Get()) {
            fill->SetFillAmount(rate);
        }
    }
}

void GameManager::OpenLevelCompletePanel() { levelCompletePanel->Object().SetActive(true); }

void GameManager::LoadNextLevel() { GetEngine().LoadScene("Main"); }

void GameManager::OnActivate() { Head::onGetHit.Subscribe(this, &GameManager::UpdateProgress); }

void GameManager::OnDeactivate() { Head::onGetHit.Unsubscribe(this, &GameManager::UpdateProgress); }
