#pragma once

#include "platform/scene/Ref.h"
#include "slappers/SwingingSlapper.h"

class RigidBody;

/// An open hand: its hand body hangs on the arm and swings freely once it has bounced in.
class Hand : public SwingingSlapper {
  public:
    Ref<RigidBody> hand;  ///< authored

  private:
    RigidBody* SwingingBody() const override { return hand.Get(); }
};
