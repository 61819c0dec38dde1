#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

/// The contents of a recording made by InputRecorder, read strictly: a header line (the seed
/// and the saved progress the run started from), then one line per frame (its duration, at most
/// the longest frame the game steps, the screen size, the pause and the pointer events).
struct Recording {
    struct Frame {
        float deltaTime = 0.0f;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<PointerEvent> events;
        PauseCause pause = PauseCause::None;  ///< how the game stood as the frame began
    };

    uint32_t seed = 0;
    std::string preferences;  ///< the preference store's text as the recorded run started
    std::vector<Frame> frames;

    /// Reads `contents` as the recording `name` (the name is only used in messages). Nothing,
    /// with `error` naming the line and what is wrong with it, when it is not a recording.
    static std::optional<Recording> Parse(std::string_view contents, const std::string& name,
                                          std::string* error);
};
