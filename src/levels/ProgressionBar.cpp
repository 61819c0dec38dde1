#include "levels/ProgressionBar.h"

#include <algorithm>

void ProgressionBar::UpdateBar(float fillAmount) {
    // Only the bar's own switch counts: a bar under a hidden HUD still eases (and a routine on
    // an inactive object is refused by the engine, leaving the fill where it was).
    if (!Object().ActiveSelf()) {
        fillImage->SetFillAmount(fillAmount);
        return;
    }
    if (smoothFillRoutine.Running()) {
        StopRoutine(smoothFillRoutine);
    }
    smoothFillRoutine = StartRoutine(SmoothFillRoutine(fillAmount));
}

Routine ProgressionBar::SmoothFillRoutine(float target) {
    float timer = 0.0f;
    do {
        // The share grows from 0 with the time since the update; the last step leaves the fill
        // just short of the target, never on it.
        const float fill = fillImage->FillAmount();
        fillImage->SetFillAmount(fill + (target - fill) * std::clamp(timer, 0.0f, 1.0f));
        timer += DeltaTime();
        co_await NextFrame{};
    } while (timer < fillDuration);
}
