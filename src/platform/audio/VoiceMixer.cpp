#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <limits>

bool VoiceMixer::Start(uint64_t voice, const std::vector<int16_t>& samples, int32_t volume) {
    for (Channel& channel : channels_) {
        if (channel.left == 0) {
            channel = {samples.data(), samples.size(), std::clamp(volume, 0, kMaxVolume), voice,
                       false};
            return true;
        }
    }
    return false;
}

void VoiceMixer::Stop(uint64_t voice) {
    for (Channel& channel : channels_) {
        if (channel.left > 0 && channel.voice == voice) {
            channel = {};
        }
    }
}

void VoiceMixer::SetPaused(bool paused) {
    for (Channel& channel : channels_) {
        if (channel.left > 0) {
            channel.held = paused;
        }
    }
}

void VoiceMixer::Mix(int16_t* out, size_t count) {
    std::fill(out, out + count, int16_t{0});
    constexpr int32_t kLowest = std::numeric_limits<int16_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int16_t>::max();
    for (Channel& channel : channels_) {
        if (channel.left == 0 || channel.held) {
            continue;
        }
        const size_t n = std::min(channel.left, count);
        for (size_t i = 0; i < n; ++i) {
            // Scaled with the division's truncation and then clipped, as SDL adds a sample.
            const int32_t scaled = static_cast<int32_t>(channel.next[i]) * channel.volume / kMaxVolume;
            out[i] = static_cast<int16_t>(std::clamp(out[i] + scaled, kLowest, kHighest));
        }
        channel.next += n;
        channel.left -= n;
        if (channel.left == 0) {
            channel = {};
        }
    }
}

int32_t VoiceMixer::Busy() const {
    return static_cast<int32_t>(std::count_if(channels_.begin(), channels_.end(),
                                              [](const Channel& c) { return c.left > 0; }));
}
