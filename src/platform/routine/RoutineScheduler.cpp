#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/FaultBarrier.h"
#include "platform/routine/RoutineOwner.h"

namespace {
// Waits read the clock of the scheduler whose routine is executing; routines run on the main
// thread only, one at a time, so one pointer is enough.
RoutineScheduler* g_executing = nullptr;
}  // namespace

bool RoutineHandle::Running() const { return scheduler_ != nullptr && scheduler_->Running(*this); }

void RoutineHandle::Stop() {
    if (scheduler_ != nullptr) {
        scheduler_->Stop(*this);
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
    // A fresh wait drops what the previous one left behind. The end is a fixed moment in scene
    // time: at 12.0 a wait of 1.5 s stores 13.5, and Due holds once now_ reaches it.
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Seconds;
    wait.until = (g_executing != nullptr ? g_executing->Now() : 0.0) + w.seconds;
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots_) {
        // Frames go without Finish, so no waiter is resumed and no owner is touched.
        if (slot.active && slot.frame) {
            slot.frame.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(RoutineOwner* owner, Routine routine) {
    Frame frame = std::exchange(routine.frame_, {});
    WS_ASSERT(frame, "StartRoutine was given a routine that was already started or moved from");
    if (!frame) {
        return {};
    }
    uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.frame = frame;
    slot.owner = owner;
    Link(index);
    slot.active = true;
    slot.stopRequested = false;
    ++running_;
    const RoutineHandle handle{this, index, slot.generation};
    Step(index);
    return handle;
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    if (handle.scheduler_ != this || handle.slot_ >= slots_.size()) {
        return false;
    }
    const Slot& slot = slots_[handle.slot_];
    // The generation tells apart routines that used the same slot: once generation 1 of slot 3
    // ends, its handle no longer matches generation 2. A routine asked to stop counts as ended
    // even while it still executes.
    return slot.active && !slot.stopRequested && slot.generation == handle.generation_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!Running(handle)) {
        return;
    }
    Slot& slot = slots_[handle.slot_];
    slot.stopRequested = true;
    // A frame must not be destroyed while its code is on the call stack, so a routine that stops
    // itself runs on to its next suspension or its end, and Step finishes it there.
    if (!slot.executing) {
        Finish(handle.slot_, false);
    }
}

void RoutineScheduler::Link(uint32_t index) {
    Slot& slot = slots_[index];
    slot.prevOfOwner = kNone;
    slot.nextOfOwner = kNone;
    if (slot.owner == nullptr) {
        return;
    }
    // New routines go in at the head: adding 7 to the list 4, 2 gives 7, 4, 2.
    slot.nextOfOwner = slot.owner->firstRoutine_;
    if (slot.nextOfOwner != kNone) {
        slots_[slot.nextOfOwner].prevOfOwner = index;
    }
    slot.owner->firstRoutine_ = index;
}

void RoutineScheduler::Unlink(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.owner == nullptr) {
        return;
    }
    if (slot.prevOfOwner != kNone) {
        slots_[slot.prevOfOwner].nextOfOwner = slot.nextOfOwner;
    } else {
        slot.owner->firstRoutine_ = slot.nextOfOwner;
    }
    if (slot.nextOfOwner != kNone) {
        slots_[slot.nextOfOwner].prevOfOwner = slot.prevOfOwner;
    }
    slot.prevOfOwner = kNone;
    slot.nextOfOwner = kNone;
}

void RoutineScheduler::StopAllOf(RoutineOwner* owner) {
    // Mark all first, so that no routine of the owner is resumed by another one ending.
    for (uint32_t i = owner->firstRoutine_; i != kNone; i = slots_[i].nextOfOwner) {
        slots_[i].stopRequested = true;
    }
    uint32_t i = owner->firstRoutine_;
    while (i != kNone) {
        const uint32_t next = slots_[i].nextOfOwner;
        if (!slots_[i].executing) {
            Finish(i, false);
        }
        i = next;
    }
}

void RoutineScheduler::Step(uint32_t index) {
    // Steps nest when a routine starts another, so the outer scheduler is put back afterwards.
    RoutineScheduler* outer = g_executing;
    g_executing = this;
    slots_[index].executing = true;
    Frame frame = slots_[index].frame;
    frame.resume();
    g_executing = outer;
    // The vector may have grown while the routine ran: look the slot up again.
    Slot& slot = slots_[index];
    slot.executing = false;
    slot.suspendedFrame = frame_;
    if (!frame.done()) {
        const RoutineWait& wait = frame.promise().wait;
        slot.waitKind = wait.kind;
        slot.waitUntil = wait.until;
        slot.waitTarget = wait.target;
        // A target that has already ended gets no entry; Due lets this routine go on in a later
        // frame.
        if (wait.kind == RoutineWait::Kind::Routine && Running(wait.target)) {
            slots_[wait.target.slot_].waiters.push_back(index);
        }
    }
    if (frame.done() || slot.stopRequested) {
        // Copied out first, because Finish destroys the promise that holds it.
        std::exception_ptr error = frame.promise().error;
        Finish(index, !slot.stopRequested);
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

void RoutineScheduler::Finish(uint32_t index, bool resumeWaiters) {
    Slot& slot = slots_[index];
    const RoutineHandle ended{this, index, slot.generation};
    Frame frame = slot.frame;
    // The bookkeeping comes before destroy(), since destructors of the coroutine's locals may call
    // back into the scheduler and move the vector.
    Unlink(index);
    slot.frame = {};
    slot.active = false;
    slot.owner = nullptr;
    ++slot.generation;
    free_.push_back(index);
    --running_;
    frame.destroy();
    if (!resumeWaiters) {
        return;  // a stopped routine's waiters notice at their next turn
    }
    // Whoever waits for a routine that ran to its end goes on in the same frame, right after it,
    // in the order of their slots.
    std::vector<uint32_t> waiters;
    waiters.swap(slots_[index].waiters);
    // A slot is listed twice if its routine was stopped and a later one in that slot waits here
    // too: 5, 2, 5 becomes 2, 5.
    std::sort(waiters.begin(), waiters.end());
    waiters.erase(std::unique(waiters.begin(), waiters.end()), waiters.end());
    for (const uint32_t i : waiters) {
        const Slot& waiter = slots_[i];
        if (waiter.active && !waiter.executing && !waiter.stopRequested &&
            waiter.waitKind == RoutineWait::Kind::Routine && waiter.waitTarget == ended) {
            StepContained(i);
        }
    }
    // The slot may already serve a routine started meanwhile; otherwise it keeps the storage.
    waiters.clear();
    if (slots_[index].waiters.empty()) {
        slots_[index].waiters.swap(waiters);
    }
}

bool RoutineScheduler::Due(const Slot& slot) const {
    // A routine that suspended in frame 7 is not due before frame 8. Finish does not ask Due, so a
    // waiter may step twice in one frame.
    if (!slot.active || slot.executing || slot.stopRequested || slot.suspendedFrame >= frame_) {
        return false;
    }
    switch (slot.waitKind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            return now_ >= slot.waitUntil;
        case RoutineWait::Kind::While: {
            const RoutineWait& wait = slot.frame.promise().wait;
            return !wait.condition || !wait.condition();
        }
        case RoutineWait::Kind::Routine:
            return !Running(slot.waitTarget);
    }
    return false;
}

void RoutineScheduler::Resume(double now, uint64_t frame) {
    SetClock(now, frame);
    // Routines started during this pass wait at least until the next frame (suspendedFrame).
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (Due(slots_[i])) {
            StepContained(i);
        }
    }
}

void RoutineScheduler::StepContained(uint32_t index) {
    if (log_ == nullptr) {
        Step(index);
        return;
    }
    const RoutineOwner* owner = slots_[index].owner;  // Step clears it when the routine ends
    FaultBarrier::Run(*log_, "routine", owner, [this, index] { Step(index); });
}
