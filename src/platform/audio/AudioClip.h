#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A sound: mono samples in -1..1 at a sample rate. Clips are made by the game from samples in
/// memory and shared by the sources that play them.
class AudioClip {
  public:
    AudioClip(std::string name, std::vector<float> samples, int32_t sampleRate = 44100);

    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int32_t sampleRate = 44100);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int32_t SampleRate() const { return sampleRate_; }
    /// Seconds.
    float Length() const;
    /// Distinguishes clips for the backends' caches, even at the same address over time.
    uint64_t Id() const { return id_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int32_t sampleRate_;
    uint64_t id_;
};
