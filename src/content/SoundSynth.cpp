#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

/// A small noise source of its own, so the sounds never depend on the game's random draws.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

/// Scales the samples so that the loudest one is `peak`.
void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

std::vector<float> Slap(float heaviness, uint32_t seed) {
    // heaviness 0 is a light pat, 1 a full smack.
    const float seconds = 0.09f + 0.16f * heaviness;
    const auto length = static_cast<size_t>(seconds * SoundSynth::kSampleRate);
    std::vector<float> samples(length);
    Noise noise(seed);
    const float crackDecay = 60.0f - 25.0f * heaviness;  // per second
    const float bodyDecay = 30.0f - 14.0f * heaviness;
    const float bodyStart = 260.0f - 150.0f * heaviness;  // Hz, falling as it sounds
    const float bodyEnd = bodyStart * 0.45f;
    // A one-pole low-pass: the lighter slaps keep more of the bright crack.
    const float smoothing = 0.35f + 0.45f * heaviness;
    float filtered = 0.0f;
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / SoundSynth::kSampleRate;
        const float attack = std::min(1.0f, t / 0.0015f);
        filtered += (noise.Next() - filtered) * (1.0f - smoothing);
        const float crack = filtered * std::exp(-crackDecay * t);
        const float frequency = bodyEnd + (bodyStart - bodyEnd) * std::exp(-18.0f * t);
        phase += kTwoPi * frequency / SoundSynth::kSampleRate;
        const float body = std::sin(phase) * std::exp(-bodyDecay * t) * (0.3f + 0.9f * heaviness);
        samples[i] = attack * (crack + body);
    }
    return samples;
}

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> SoundSynth::Slaps(int32_t count, float volume) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int32_t k = 0; k < count; ++k) {
        const float heaviness =
            count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.5f;
        std::vector<float> samples = Slap(heaviness, static_cast<uint32_t>(k) + 7u);
        // The heavy end is the loud end, though even the softest slap is clearly heard.
        Normalise(samples, volume * (0.55f + 0.45f * heaviness));
        clips.push_back(AudioClip::FromSamples("slap" + std::to_string(k + 1), std::move(samples),
                                               kSampleRate));
    }
    return clips;
}

std::shared_ptr<const AudioClip> SoundSynth::Click(float volume) {
    const auto length = static_cast<size_t>(0.03f * kSampleRate);
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        samples[i] = (std::sin(kTwoPi * 1800.0f * t) + 0.4f * std::sin(kTwoPi * 3600.0f * t)) *
                     std::exp(-160.0f * t);
    }
    Normalise(samples, volume);
    return AudioClip::FromSamples("click", std::move(samples), kSampleRate);
}
