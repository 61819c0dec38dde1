#pragma once

#include <cstdint>

#include "platform/core/FaultOwner.h"

class RoutineScheduler;

/// What routines and delayed calls belong to (a component): both end with their owner, and a
/// fault in either is reported under its name. The scheduler keeps the head of the owner's
/// routines here; they form a list through its slots, so ending them all touches only theirs.
class RoutineOwner : public FaultOwner {
  protected:
    RoutineOwner() = default;

  private:
    friend class RoutineScheduler;

    uint32_t firstRoutine_ = 0xFFFFFFFFu;  ///< the owner's latest routine's slot, or none
};
