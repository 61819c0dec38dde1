#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

/// The level's progress bar in the HUD. It eases toward each new value over about a second and
/// trails behind while updates follow each other quickly.
class ProgressionBar : public Component {
  public:
    /// Eases the fill toward `fillAmount` (0..1); sets it at once while the bar is switched off.
    void UpdateBar(float fillAmount);
    /// One easing toward `target`: every frame the fill closes a growing share of its gap.
    Routine SmoothFillRoutine(float target);

    Ref<Image> fillImage;
    RoutineHandle smoothFillRoutine;
    static constexpr float fillDuration = 1.0f;  ///< s
};
