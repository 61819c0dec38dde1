// libFuzzer harness of the tuning file reader (scripts/fuzz tuning): any input is either a
// complete configuration with no faults, or refused with every fault named "FILE:LINE: KEY:
// REASON"; it never crashes, hangs or accepts half a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/ConfigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ConfigResult result = ConfigReader::ReadText(input, "fuzz.toml");
    if (result.config.has_value() == !result.errors.empty()) {
        std::abort();  // exactly one of the two
    }
    for (const std::string& error : result.errors) {
        if (error.rfind("fuzz.toml", 0) != 0) {
            std::abort();  // every refusal names the file first
        }
    }
    return 0;
}
