#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

/// Up to `kChannels` voices of 16-bit mono samples added into one output, each scaled by its
/// volume (0 to `kMaxVolume`) and the sum clipped to 16 bits, channel by channel in order, as
/// SDL's own mixing adds a buffer. Knows no device: the sound device's owner calls it under the
/// device's lock.
class VoiceMixer {
  public:
    static constexpr int32_t kChannels = 32;
    static constexpr int32_t kMaxVolume = 128;

    /// Starts `samples` on the first free channel at `volume` (clamped to 0..kMaxVolume), even
    /// while paused; false, and nothing plays, when every channel is busy. `samples` must stay
    /// where they are until the voice has ended or is stopped.
    bool Start(uint64_t voice, const std::vector<int16_t>& samples, int32_t volume);
    /// Stops every channel playing `voice`; an unknown voice is ignored.
    void Stop(uint64_t voice);
    /// Holds every playing voice where it is (true), or lets them go on (false).
    void SetPaused(bool paused);
    /// Writes `count` samples to `out`: silence with every playing voice added, each then moved
    /// on by what it gave; a voice at its end frees its channel.
    void Mix(int16_t* out, size_t count);
    /// Channels that hold a voice, held or not.
    int32_t Busy() const;

  private:
    struct Channel {
        const int16_t* next = nullptr;
        size_t left = 0;  ///< samples still to play; 0: the channel is free
        int32_t volume = kMaxVolume;
        uint64_t voice = 0;
        bool held = false;
    };
    std::array<Channel, kChannels> channels_{};
};
