#include "platform/desktop/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/audio/AudioClip.h"

namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    int frequency = 44100;
    Uint16 format = 0;
    int channels = 1;
    Mix_QuerySpec(&frequency, &format, &channels);
    audio->frequency_ = frequency;
    Mix_AllocateChannels(kChannels);
    audio->channelVoice_.assign(kChannels, 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    // Freeing a chunk takes the device's lock, so the mixing thread never reads one freed.
    for (auto& [id, converted] : clips_) {
        Mix_FreeChunk(converted.chunk);
    }
    if (leaveOpen_) {
        return;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
        converted.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.samples.data()),
                              static_cast<Uint32>(converted.samples.size() * sizeof(int16_t)));
        converted.clip = std::move(clip);
        it = clips_.emplace(converted.clip->Id(), std::move(converted)).first;
    }
    if (it->second.chunk == nullptr) {
        return voice;
    }
    const int channel = Mix_PlayChannel(-1, it->second.chunk, 0);
    if (channel >= 0 && channel < kChannels) {
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        channelVoice_[static_cast<size_t>(channel)] = voice;
    }
    return voice;
}

void MixerAudio::Stop(uint64_t voice) {
    for (size_t channel = 0; channel < channelVoice_.size(); ++channel) {
        if (channelVoice_[channel] == voice) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelVoice_[channel] = 0;
        }
    }
}

void MixerAudio::SetPaused(bool paused) {
    // -1: every channel.
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}
