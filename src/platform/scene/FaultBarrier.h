#pragma once

#include <exception>
#include <string_view>
#include <utility>

class Component;
class Log;

/// Every call of the engine into game code (lifecycle hooks, routines, delayed calls, contact
/// and click callbacks, scene builders, engine systems) goes through a barrier: an exception
/// the call throws is logged as an error naming the call, the component's type and its object,
/// and goes no further. The rest of that one call is lost; the frame, and every later frame,
/// runs on.
namespace FaultBarrier {

/// Logs what escaped from `what` (a hook's name) of `component` (none for engine calls).
void Report(Log& log, std::string_view what, const Component* component, const char* reason);

template <class F>
void Run(Log& log, std::string_view what, const Component* component, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Report(log, what, component, error.what());
    } catch (...) {
        Report(log, what, component, "an exception of an unknown type");
    }
}

}  // namespace FaultBarrier
