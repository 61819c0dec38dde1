/*
 * Writes failed checks to stderr, then aborts or returns depending on the kind of failure and the
 * build.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/TypeName.h"

namespace detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
#ifndef NDEBUG
    std::abort();
#endif
}

void EmptyRefDereferenced(const std::type_info& target) {
    std::fprintf(stderr,
                 "dereferenced an empty Ref<%s>: its target was never set or has been destroyed; "
                 "test the handle before use\n",
                 TypeName(target).c_str());
    // Unconditional, unlike the abort above: the function is declared noreturn, so coming back to
    // the caller would be undefined behaviour.
    std::abort();
}

}  // namespace detail
