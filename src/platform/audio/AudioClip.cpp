/*
 * Builds clips whose samples and rate are forced into range once, at construction, so readers need
 * no checks of their own.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

namespace {
// Atomic, so clips made on different threads still get distinct ids; counting starts at 1.
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(std::max(1, sampleRate)),
      id_(g_nextClipId++) {
    for (float& s : samples_) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int32_t sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

float AudioClip::Length() const {
    // One sample per time step: 22050 samples at 44100 last 0.5 seconds. The constructor's minimum
    // rate of 1 keeps the divisor above zero.
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}
