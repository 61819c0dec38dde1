#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioSource;

/// One sound that cannot be started again within a short cooldown. Bound by the scene's author
/// to controls or animation events; it does not consult the sound switch.
class Audio : public Component {
  public:
    Ref<AudioSource> audioSource;                     ///< authored
    bool available = true;                            ///< the sound may be started
    static constexpr float coolDownDuration = 0.05f;  ///< s

    /// Starts the sound unless it is cooling down; a start during the cooldown is dropped.
    void Play();
    /// Ends the cooldown (the delayed call "CoolDown").
    void CoolDown() { available = true; }
};
