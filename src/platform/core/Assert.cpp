#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace detail
