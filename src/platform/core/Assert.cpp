#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
#ifndef NDEBUG
    std::abort();
#endif
}

void EmptyRefDereferenced(const std::type_info& target) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(target.name(), nullptr, nullptr, &status), &std::free);
    std::fprintf(stderr,
                 "dereferenced an empty Ref<%s>: its target was never set or has been destroyed; "
                 "test the handle before use\n",
                 status == 0 && name ? name.get() : target.name());
    std::abort();
}

}  // namespace detail
