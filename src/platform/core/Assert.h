#pragma once

/// Checks a programming error. The message should name the fix. In debug builds a failed check
/// stops the program; in release it is logged and the caller takes its safe return.
#define WS_ASSERT(condition, message)                                        \
    do {                                                                     \
        if (!(condition)) {                                                  \
            ::detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
        }                                                                    \
    } while (false)

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line);
}
