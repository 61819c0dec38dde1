#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/Lifetime.h"

/// Wraps `call` so that it runs only while `receiver` lives: once the receiver has been
/// destroyed the wrapper does nothing (and returns a value-initialised result, so a wait
/// condition on a destroyed receiver reads as "no longer holds"). Give it to every callback that
/// reaches a component or object other than the one that owns the callback.
template <class F>
auto Guarded(const Lifetime& receiver, F call) {
    return [token = receiver.Token(), call = std::move(call)](auto&&... args) mutable {
        using Result = decltype(call(std::forward<decltype(args)>(args)...));
        if constexpr (std::is_void_v<Result>) {
            if (!token.expired()) {
                call(std::forward<decltype(args)>(args)...);
            }
        } else {
            return token.expired() ? Result{} : call(std::forward<decltype(args)>(args)...);
        }
    };
}
