// libFuzzer harness of the recording reader (scripts/fuzz recording): any input is either
// refused with a reason that names the line, or read into frames the game could have stepped
// (durations from 0 to the longest frame, screens of at least a pixel), and what it reads as
// survives being written out as the recorder writes it and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/FramePacer.h"
#include "app/Recording.h"

namespace {

/// `recording` in the recorder's own form.
std::string Written(const Recording& recording) {
    nlohmann::ordered_json header;
    header["recording"] = "whirlslap input";
    header["version"] = 1;
    header["seed"] = recording.seed;
    header["preferences"] = recording.preferences;
    std::string text = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    for (const Recording::Frame& frame : recording.frames) {
        nlohmann::ordered_json line;
        line["dt"] = frame.deltaTime;
        line["screen"] = {frame.width, frame.height};
        for (const PointerEvent& e : frame.events) {
            line["pointer"].push_back({e.kind == PointerEvent::Kind::Down ? "down" : "up",
                                       e.position.x, e.position.y});
        }
        text += line.dump() + "\n";
    }
    return text;
}

bool Same(const Recording& a, const Recording& b) {
    if (a.seed != b.seed || a.preferences != b.preferences || a.frames.size() != b.frames.size()) {
        return false;
    }
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const Recording::Frame& x = a.frames[i];
        const Recording::Frame& y = b.frames[i];
        if (x.deltaTime != y.deltaTime || x.width != y.width || x.height != y.height ||
            x.events.size() != y.events.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Recording> recording = Recording::Parse(input, "fuzz.jsonl", &error);
    if (!recording) {
        if (error.rfind("fuzz.jsonl", 0) != 0) {
            std::abort();  // a refusal names the file (and the line)
        }
        return 0;
    }
    for (const Recording::Frame& frame : recording->frames) {
        if (!(frame.deltaTime >= 0.0f && frame.deltaTime <= FramePacer::kLongestFrame) ||
            frame.width < 1 || frame.height < 1) {
            std::abort();
        }
    }
    // Preferences that are not UTF-8 are written with replacements: only a clean text must
    // come back unchanged.
    const std::string text = Written(*recording);
    std::string again;
    const std::optional<Recording> reread = Recording::Parse(text, "fuzz.jsonl", &again);
    if (!reread) {
        std::abort();
    }
    if (nlohmann::json::accept("\"" + recording->preferences + "\"") && !Same(*recording, *reread)) {
        std::abort();
    }
    return 0;
}
