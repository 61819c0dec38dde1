#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
class Log;

/// Calls scheduled by name on a component for a later frame ("ServeNewHead" after 1 s). A call
/// ends unrun when its component is destroyed: the component's lifetime token is checked when
/// the call comes due. A call that reaches another receiver is wrapped with `Guarded`.
class DelayedCalls {
  public:
    void Add(const Component& owner, std::string name, float seconds, std::function<void()> call);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool Pending(const Component* owner, std::string_view name) const;
    /// Runs the calls due at scene time `now` that were scheduled before this pass began.
    void Run(double now);
    void SetNow(double now) { now_ = now; }
    size_t Count() const { return calls_.size(); }
    /// Where the faults of the calls are reported (none: they go to the caller of Run).
    void SetFaultLog(Log* log) { log_ = log; }

  private:
    struct Call {
        const Component* owner;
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
