#include "slappers/Clicker.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/services/EventTrace.h"
#include "platform/services/Haptics.h"
#include "slappers/GameCenter.h"

void Clicker::OnClick() {
    // Trails are switched only on the transitions: walking every slapper's trails per tap
    // would be wasted work.
    if (!tapping) {
        gameCenter->SetTrails(true);
        GetEngine().Trace().Record("boost", {{"on", true}});
    }
    releaseDuration = 0.0f;
    speedMultiplier = maxSpeedMultiplier;
    tapping = true;
    speedUpMessageOnMerge->SetActive(false);
    speedUpMessage->SetActive(false);
    warning = false;
    gameCenter->UpdateSpeedMultiplier(speedMultiplier);
    GetEngine().GetHaptics().ImpactMedium();
}

void Clicker::OnFrame(float deltaTime) {
    if (tapping) {
        if (releaseDuration >= maxReleaseDuration) {
            tapping = false;
            gameCenter->SetTrails(false);
            GetEngine().Trace().Record("boost", {{"on", false}});
        }
    } else {
        if (speedMultiplier != 1.0f) {
            speedMultiplier = std::max(speedMultiplier - deltaTime, 1.0f);
            gameCenter->UpdateSpeedMultiplier(speedMultiplier);
        }
        if (!warning && releaseDuration >= warningDuration) {
            Warn();
        }
    }
    releaseDuration += deltaTime;
}

void Clicker::UpdateSpeedMultiplier() { gameCenter->UpdateSpeedMultiplier(speedMultiplier); }

void Clicker::Warn() {
    Ref<Clicker> self = this;
    auto update = [self] {
        if (self) {
            self->UpdateWarningType();
        }
    };
    // The callback goes into the slot of the opposite change, so the hint swaps variant when
    // the merge button is shown or hidden while it is up.
    if (mergeButton->canvasGroup->Alpha() == 1.0f) {
        speedUpMessageOnMerge->SetActive(true);
        speedUpMessage->SetActive(false);
        mergeButton->onButtonHide = update;
    } else {
        speedUpMessage->SetActive(true);
        speedUpMessageOnMerge->SetActive(false);
        mergeButton->onButtonShowUp = update;
    }
    warning = true;
}

void Clicker::UpdateWarningType() {
    if (warning) {
        Warn();
    }
}

void Clicker::StopWarning() {
    speedUpMessageOnMerge->SetActive(false);
    speedUpMessage->SetActive(false);
    warning = false;
}
