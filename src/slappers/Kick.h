#pragma once

#include "platform/scene/Ref.h"
#include "slappers/SwingingSlapper.h"

class RigidBody;

/// A kick: its lower leg hangs on the knee body, which swings freely once it has bounced in.
class Kick : public SwingingSlapper {
  public:
    Ref<RigidBody> knee;  ///< authored

  private:
    RigidBody* SwingingBody() const override { return knee.Get(); }
};
