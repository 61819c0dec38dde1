#pragma once

// The coroutine library types. The web toolchain's standard library still keeps them in
// std::experimental (its compiler looks them up there too), so they are named into std here and
// every user says std:: either way.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
