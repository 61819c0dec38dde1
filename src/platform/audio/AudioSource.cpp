#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (clip_ == nullptr) {
        return;
    }
    Stop();
    Engine& engine = GetEngine();
    voice_ = AudioSystem::Of(engine).Output().Play(clip_, volume_);
    endsAt_ = engine.Clock().unscaledTime + clip_->Length();
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        AudioSystem::Of(GetEngine()).Output().Stop(voice_);
        voice_ = 0;
    }
    endsAt_ = -1.0;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && GetEngine().Clock().unscaledTime < endsAt_;
}

void AudioSource::OnCreate() {
    if (playOnCreate_) {
        Play();
    }
}

void AudioSource::OnDestroy() { Stop(); }
