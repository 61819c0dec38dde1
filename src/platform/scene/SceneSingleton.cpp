/*
 * Reduces a mangled type name to the bare class name, which SceneSingleton gives to the object it
 * creates.
 */
#include "platform/scene/SceneSingleton.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace detail {

std::string SimpleTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments go first: in a::B<c::D> the last :: lies inside the brackets, and cutting
    // there would leave D>.
    if (const size_t bracket = name.find('<'); bracket != std::string::npos) {
        name.erase(bracket);
    }
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

}  // namespace detail
