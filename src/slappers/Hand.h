#pragma once

#include "platform/scene/Ref.h"
#include "slappers/Slapper.h"

class RigidBody;

/// An open hand: its hand body hangs on the arm and swings freely once it has bounced in.
class Hand : public Slapper {
  public:
    /// Holds the hand body still, bounces in over 0.5 s and releases the body after
    /// `animDuration` s (the delayed call "OpenHand").
    void Appear(float animDuration) override;
    /// The hand body takes part in the physics from now on.
    void OpenHand();

    Ref<RigidBody> hand;  ///< authored
};
