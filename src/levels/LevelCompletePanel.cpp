#include "levels/LevelCompletePanel.h"

#include "levels/GameManager.h"

void LevelCompletePanel::OnClick() { GameManager::Instance()->LoadNextLevel(); }

void LevelCompletePanel::Interactable() { cg->SetInteractable(true); }

void LevelCompletePanel::OnFirstFrame() {
    cg->SetInteractable(false);
    InvokeAfter("Interactable", lockDuration, &LevelCompletePanel::Interactable);
}
