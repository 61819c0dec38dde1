#pragma once

#include "platform/services/Haptics.h"

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): the library's own name

/// The pulse as a short rumble of the first game controller that can rumble; nothing when
/// there is none.
class RumbleHaptics final : public Haptics {
  public:
    RumbleHaptics();
    ~RumbleHaptics() override;
    RumbleHaptics(const RumbleHaptics&) = delete;
    RumbleHaptics& operator=(const RumbleHaptics&) = delete;
    void ImpactMedium() override;

  private:
    bool FindController();
    _SDL_GameController* controller_ = nullptr;
    bool ready_ = false;
};
