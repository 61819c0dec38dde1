#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;

/// The game's sounds, made from numbers at start (the game ships no sound files). The same
/// arguments always give the same samples.
class SoundSynth {
  public:
    static constexpr int32_t kSampleRate = 44100;

    /// `count` distinct slaps from the softest to the heaviest: each later one is lower, longer
    /// and louder, with more body under the smack. Peaks stay within `volume`.
    static std::vector<std::shared_ptr<const AudioClip>> Slaps(int32_t count, float volume);
    /// A short bright tick for the buttons.
    static std::shared_ptr<const AudioClip> Click(float volume);
};
