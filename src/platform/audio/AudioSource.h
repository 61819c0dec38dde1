#pragma once

#include <memory>

#include "platform/scene/Component.h"

class AudioClip;

/// Plays a clip. With playOnCreate it starts by itself when it is created (a copy of a sound
/// template plays as soon as it exists).
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, bool playOnCreate = false)
        : clip_(std::move(clip)), playOnCreate_(playOnCreate) {}

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool PlayOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool play) { playOnCreate_ = play; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    /// Starts the clip from its beginning (a sound already playing starts over).
    void Play();
    void Stop();
    /// True from Play until the clip's length has passed in real time, or Stop.
    bool IsPlaying() const;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<const AudioClip> clip_;
    bool playOnCreate_ = false;
    float volume_ = 1.0f;
    uint64_t voice_ = 0;
    double endsAt_ = -1.0;
};
