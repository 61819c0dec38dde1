#pragma once

/// Checks a programming error. The message should name the fix. In debug builds a failed check
/// stops the program; in release it is logged and the caller takes its safe return.
#define WS_ASSERT(condition, message)                                        \
    do {                                                                     \
        if (!(condition)) {                                                  \
            ::detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
        }                                                                    \
    } while (false)

#include <typeinfo>

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line);
/// Reports a dereference of an empty `Ref` with its target type named, and stops the program.
[[noreturn]] void EmptyRefDereferenced(const std::type_info& target);
}  // namespace detail
