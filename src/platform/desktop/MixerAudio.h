#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMixer.h"

/// Sound through an SDL audio device: 16-bit mono at the device's rate (SDL converts to
/// whatever else the device wants), the voices mixed in the device's thread. Each clip is
/// converted once to the device's samples.
class MixerAudio final : public AudioOutput {
  public:
    /// Null, with `error` saying why, when no audio device opens.
    static std::unique_ptr<MixerAudio> Open(std::string* error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume) override;
    void Stop(uint64_t voice) override;
    void SetPaused(bool paused) override;
    uint64_t PlayCount() const override { return played_; }

    /// For a program about to end: the destructor then silences the device but leaves it open
    /// for the system to close at exit. Closing it waits for the device's thread to finish the
    /// buffer it is on, tens of milliseconds for nothing the player can hear. Nothing may open
    /// sound again in this process afterwards.
    void LeaveOpenAtExit() { leaveOpen_ = true; }

  private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<int16_t> samples;
    };
    MixerAudio() = default;
    /// The device's thread asks for `bytes` of sound, holding the device's lock.
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int32_t frequency_ = 44100;
    std::map<uint64_t, Converted> clips_;  ///< map nodes stay put: voices point into them
    VoiceMixer mixer_;                     ///< touched under the device's lock only
    uint64_t played_ = 0;
    bool leaveOpen_ = false;
};
