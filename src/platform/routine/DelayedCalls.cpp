#include "platform/routine/DelayedCalls.h"

#include <algorithm>

#include "platform/core/FaultBarrier.h"
#include "platform/routine/RoutineOwner.h"

void DelayedCalls::Add(const RoutineOwner& owner, std::weak_ptr<const char> ownerToken,
                       std::string name, float seconds, std::function<void()> call) {
    calls_.push_back({&owner, std::move(ownerToken), std::move(name),
                      now_ + static_cast<double>(seconds), std::move(call)});
}

void DelayedCalls::Cancel(const RoutineOwner* owner, std::string_view name) {
    for (Call& c : calls_) {
        if (c.owner == owner && c.name == name) {
            c.done = true;
        }
    }
}

void DelayedCalls::CancelAll(const RoutineOwner* owner) {
    for (Call& c : calls_) {
        if (c.owner == owner) {
            c.done = true;
        }
    }
}

bool DelayedCalls::Pending(const RoutineOwner* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.done && c.owner == owner && c.name == name;
    });
}

void DelayedCalls::Run(double now) {
    now_ = now;
    bool anyDone = false;
    for (size_t i = 0, n = calls_.size(); i < n; ++i) {
        if (calls_[i].done || calls_[i].due > now) {
            continue;
        }
        calls_[i].done = true;
        anyDone = true;
        if (calls_[i].ownerToken.expired()) {
            continue;
        }
        // Moved out: the call may schedule more calls and grow the vector under us.
        std::function<void()> call = std::move(calls_[i].call);
        if (log_ == nullptr) {
            call();
        } else {
            // The label is only spelled out for a fault, so running a call allocates nothing; by
            // index, as the call may have grown the vector by then.
            FaultBarrier::RunNamedOnFault(
                *log_, [this, i] { return "delayed call '" + calls_[i].name + "'"; },
                calls_[i].owner, call);
        }
    }
    if (anyDone || !calls_.empty()) {
        std::erase_if(calls_, [](const Call& c) { return c.done; });
    }
}
