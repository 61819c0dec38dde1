#include "levels/LevelCompletePanel.h"

#include "levels/GameManager.h"

void LevelCompletePanel::OnClick() { GameManager::Instance()->LoadNextLevel(); }

void LevelCompletePanel::Interactable() { cg->SetInteractable(true); }

// Taps are handed out at the start of a frame, before the first-frame calls: locking only at
// the first frame would let a tap through in the frame right after the panel opens.
void LevelCompletePanel::OnActivate() {
    if (CanvasGroup* group = cg.Get()) {
        group->SetInteractable(false);
    }
}

void LevelCompletePanel::OnFirstFrame() {
    cg->SetInteractable(false);
    InvokeAfter("Interactable", lockDuration, &LevelCompletePanel::Interactable);
}
