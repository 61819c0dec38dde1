// libFuzzer harness of the preference file reader (scripts/fuzz preferences): any input either
// is refused with a reason or reads back, and what it reads back as survives a round trip
// (parse, serialize, parse) unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log log;
    log.SetEchoLevel(LogLevel::Error);
    PreferenceStore store(log);
    std::string error;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!store.Parse(input, error)) {
        if (error.empty()) {
            std::abort();  // a refusal says why
        }
        return 0;
    }
    const std::string text = store.Serialize();
    PreferenceStore again(log);
    if (!again.Parse(text, error) || again.Serialize() != text) {
        std::abort();
    }
    // The typed reads of every kind of value, the conversions included.
    for (std::string_view key : {"levelNumber", "money", "incomeRateLevel", "soundOn", "a"}) {
        (void)store.GetInt(key, 7);
        (void)store.GetFloat(key, 7.0f);
        (void)store.GetString(key, "x");
    }
    return 0;
}
