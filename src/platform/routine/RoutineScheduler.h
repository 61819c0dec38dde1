#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine/Routine.h"

class Log;
class RoutineOwner;

/// Owns every running routine of a scene and resumes them once per frame. A routine belongs to
/// the component that started it (its owner) and ends with that component's object.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Registers the routine and runs its first step now. Returns an ended handle when it
    /// finishes inside that step.
    RoutineHandle Start(RoutineOwner* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(RoutineOwner* owner);
    bool Running(RoutineHandle handle) const;

    /// The frame's routine step: resumes what is due at scene time `now` in frame `frame`.
    void Resume(double now, uint64_t frame);

    /// Scene time and frame number as of the current frame; read by waits as they begin.
    double Now() const { return now_; }
    void SetClock(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    size_t RunningCount() const { return running_; }
    /// Where the faults of resumed routines are reported (none: they go to the caller).
    void SetFaultLog(Log* log) { log_ = log; }

  private:
    using Frame = std::coroutine_handle<Routine::promise_type>;
    struct Slot {
        Frame frame;
        RoutineOwner* owner = nullptr;
        // The owner's routines form a list through their slots, so that ending them all
        // touches only theirs.
        uint32_t prevOfOwner = kNone;
        uint32_t nextOfOwner = kNone;
        uint32_t generation = 1;
        uint64_t suspendedFrame = 0;
        // A copy of the wait, so that deciding who is due does not touch every coroutine frame.
        RoutineWait::Kind waitKind = RoutineWait::Kind::NextFrame;
        double waitUntil = 0.0;
        RoutineHandle waitTarget;
        // Slots that began waiting for this routine (some may have moved on since): its end
        // looks at these instead of at every slot.
        std::vector<uint32_t> waiters;
        bool active = false;
        bool executing = false;
        bool stopRequested = false;
    };

    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    void Link(uint32_t index);
    void Unlink(uint32_t index);
    void Step(uint32_t index);
    void Finish(uint32_t index, bool resumeWaiters);
    bool Due(const Slot& slot) const;
    /// Step() from the scheduler's own passes, where nobody above could handle a fault.
    void StepContained(uint32_t index);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t running_ = 0;
    double now_ = 0.0;
    uint64_t frame_ = 0;
    Log* log_ = nullptr;
};
