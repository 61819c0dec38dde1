#pragma once

#include "platform/scene/Ref.h"
#include "slappers/Slapper.h"

class RigidBody;

/// A kick: its lower leg hangs on the knee body, which swings freely once it has bounced in.
class Kick : public Slapper {
  public:
    /// Holds the knee body still, bounces in over 0.5 s and releases the body after
    /// `animDuration` s (the delayed call "OpenHand").
    void Appear(float animDuration) override;
    /// The knee body takes part in the physics from now on.
    void OpenHand();

    Ref<RigidBody> knee;  ///< authored
};
