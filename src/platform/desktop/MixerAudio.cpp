#include "platform/desktop/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/audio/AudioClip.h"

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kBufferSamples = 1024;  ///< the device's buffer: about 23 ms at 44.1 kHz
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &MixerAudio::Fill;
    wanted.userdata = audio.get();
    SDL_AudioSpec got{};
    // The rate may be the device's own (each clip is converted to it once); SDL converts the
    // mono 16-bit samples to any other layout the device needs.
    audio->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio->device_ == 0) {
        *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->frequency_ = got.freq;
    SDL_PauseAudioDevice(audio->device_, 0);  // a device opens paused
    return audio;
}

MixerAudio::~MixerAudio() {
    if (leaveOpen_) {
        // Once paused the device's thread never calls in again, so this object may go; it plays
        // silence until the process ends.
        SDL_PauseAudioDevice(device_, 1);
        return;
    }
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Fill(void* self, uint8_t* stream, int bytes) {
    static_cast<MixerAudio*>(self)->mixer_.Mix(
        reinterpret_cast<int16_t*>(stream),  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        static_cast<size_t>(std::max(bytes, 0)) / sizeof(int16_t));
}

uint64_t MixerAudio::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    const uint64_t voice = ++played_;
    if (clip == nullptr || clip->Samples().empty()) {
        return voice;
    }
    auto it = clips_.find(clip->Id());
    if (it == clips_.end()) {
        // Resampled to the device rate by nearest sample: the game's clips are short effects.
        Converted converted;
        const double step = static_cast<double>(clip->SampleRate()) / frequency_;
        const auto count = static_cast<size_t>(static_cast<double>(clip->Samples().size()) / step);
        converted.samples.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const size_t from = std::min(clip->Samples().size() - 1,
                                         static_cast<size_t>(static_cast<double>(i) * step));
            converted.samples[i] =
                static_cast<int16_t>(std::lround(clip->Samples()[from] * 32767.0f));
        }
        converted.clip = std::move(clip);
        it = clips_.emplace(converted.clip->Id(), std::move(converted)).first;
    }
    if (it->second.samples.empty()) {
        return voice;
    }
    const auto level = static_cast<int32_t>(
        std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(VoiceMixer::kMaxVolume)));
    SDL_LockAudioDevice(device_);
    (void)mixer_.Start(voice, it->second.samples, level);  // every channel busy: dropped
    SDL_UnlockAudioDevice(device_);
    return voice;
}

void MixerAudio::Stop(uint64_t voice) {
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

void MixerAudio::SetPaused(bool paused) {
    SDL_LockAudioDevice(device_);
    mixer_.SetPaused(paused);
    SDL_UnlockAudioDevice(device_);
}
