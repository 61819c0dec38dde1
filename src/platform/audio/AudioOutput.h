#pragma once

#include <cstdint>
#include <memory>

class AudioClip;

/// Where sounds go: the sound card, or nowhere. Sources keep their own idea of how long a sound
/// plays, so the game behaves the same with either.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Starts the clip; the returned voice can be stopped. The output keeps the clip alive for
    /// as long as it plays.
    virtual uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    virtual void Stop(uint64_t voice) = 0;
    /// Holds every playing voice where it is (true) or lets them go on (false): the game's
    /// pause. Sources count in game time, which stands while paused, so they agree.
    virtual void SetPaused(bool /*paused*/) {}
    /// Voices started so far (tests read it).
    virtual uint64_t PlayCount() const = 0;
};

/// No sound card, or none wanted: counts what it is asked to play.
class SilentAudio final : public AudioOutput {
  public:
    uint64_t Play(std::shared_ptr<const AudioClip>, float) override { return ++played_; }
    void Stop(uint64_t) override {}
    uint64_t PlayCount() const override { return played_; }

  private:
    uint64_t played_ = 0;
};
