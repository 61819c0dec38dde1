#pragma once

#include "platform/services/Haptics.h"

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): the library's own name

/// The pulse as a short rumble of the first game controller that can rumble; nothing when
/// there is none. Made without touching the controllers: starting SDL's controller support
/// scans the input devices, which a window's first frame need not wait for.
class RumbleHaptics final : public Haptics {
  public:
    RumbleHaptics() = default;
    ~RumbleHaptics() override;
    RumbleHaptics(const RumbleHaptics&) = delete;
    RumbleHaptics& operator=(const RumbleHaptics&) = delete;
    void ImpactMedium() override;
    /// Starts the controller support, once; the first pulse does it if nothing has before.
    void Open();

  private:
    bool FindController();
    _SDL_GameController* controller_ = nullptr;
    bool opened_ = false;
    bool ready_ = false;
};
