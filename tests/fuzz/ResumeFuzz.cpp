// libFuzzer harness of the resume record's reader (scripts/fuzz resume): any text is either
// refused with a reason or read as a record that writes back as text reading as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ResumeRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<ResumeRecord> record = ResumeRecord::FromText(input, error);
    if (!record) {
        if (error.empty()) {
            std::abort();  // a refusal says why
        }
        return 0;
    }
    const std::string text = record->ToText();
    std::string again;
    const std::optional<ResumeRecord> reread = ResumeRecord::FromText(text, again);
    if (!reread || !(*reread == *record) || reread->ToText() != text) {
        std::abort();
    }
    (void)record->HpLeft();
    (void)record->HeadsLeft();
    return 0;
}
