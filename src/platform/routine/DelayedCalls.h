#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Log;
class RoutineOwner;

/// Calls scheduled by name on a component for a later frame ("ServeNewHead" after 1 s). A call
/// ends unrun when its component is destroyed: the component's lifetime token is checked when
/// the call comes due. A call that reaches another receiver is wrapped with `Guarded`.
class DelayedCalls {
  public:
    /// `ownerToken` is the owner's lifetime token: the call is dropped once it has expired.
    void Add(const RoutineOwner& owner, std::weak_ptr<const char> ownerToken, std::string name,
             float seconds, std::function<void()> call);
    void Cancel(const RoutineOwner* owner, std::string_view name);
    void CancelAll(const RoutineOwner* owner);
    bool Pending(const RoutineOwner* owner, std::string_view name) const;
    /// Runs the calls due at scene time `now` that were scheduled before this pass began.
    void Run(double now);
    void SetNow(double now) { now_ = now; }
    size_t Count() const { return calls_.size(); }
    /// Where the faults of the calls are reported (none: they go to the caller of Run).
    void SetFaultLog(Log* log) { log_ = log; }

  private:
    struct Call {
        const RoutineOwner* owner;
        std::weak_ptr<const char> ownerToken;
        std::string name;
        double due;
        std::function<void()> call;
        bool done = false;
    };
    std::vector<Call> calls_;
    double now_ = 0.0;
    Log* log_ = nullptr;
};
