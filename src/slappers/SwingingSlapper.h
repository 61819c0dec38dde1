#pragma once

#include "slappers/Slapper.h"

class RigidBody;

/// A slapper whose hitting body hangs on a joint at the end of the arm: held still while the
/// slapper bounces in, then swinging freely.
class SwingingSlapper : public Slapper {
  public:
    /// Holds the swinging body still, bounces in over 0.5 s and releases the body after
    /// `animDuration` s (the delayed call "OpenHand").
    void Appear(float animDuration) override;
    /// The swinging body takes part in the physics from now on.
    void OpenHand();

  private:
    /// The body that hangs on the joint; null before it is authored or once it is gone.
    virtual RigidBody* SwingingBody() const = 0;
};
