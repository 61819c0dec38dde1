#include "platform/audio/AudioSystem.h"

#include <utility>

#include "platform/audio/AudioOutput.h"
#include "platform/scene/Engine.h"

AudioSystem::AudioSystem() : output_(std::make_unique<SilentAudio>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& engine) { return engine.SystemOf<AudioSystem>(); }

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<SilentAudio>();
}

void AudioSystem::OnPause(bool paused) { output_->SetPaused(paused); }
