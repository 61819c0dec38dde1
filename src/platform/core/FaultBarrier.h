#pragma once

#include <exception>
#include <string_view>
#include <utility>

class FaultOwner;
class Log;

/// Every call of the engine into game code (lifecycle hooks, routines, delayed calls, contact
/// and click callbacks, scene builders, engine systems) goes through a barrier: an exception
/// the call throws is logged as an error naming the call, the component's type and its object,
/// and goes no further. The rest of that one call is lost; the frame, and every later frame,
/// runs on.
namespace FaultBarrier {

/// Logs what escaped from `what` (a hook's name) of `owner` (none for engine calls).
void Report(Log& log, std::string_view what, const FaultOwner* owner, const char* reason);

/// As Run, for a call whose name takes work to make: `name()` gives it, and is asked only when
/// there is a fault to report.
template <class Name, class F>
void RunNamedOnFault(Log& log, Name&& name, const FaultOwner* owner, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Report(log, std::forward<Name>(name)(), owner, error.what());
    } catch (...) {
        Report(log, std::forward<Name>(name)(), owner, "an exception of an unknown type");
    }
}

template <class F>
void Run(Log& log, std::string_view what, const FaultOwner* owner, F&& call) noexcept {
    RunNamedOnFault(
        log, [what] { return what; }, owner, std::forward<F>(call));
}

}  // namespace FaultBarrier
