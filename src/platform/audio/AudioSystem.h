#pragma once

#include <memory>

#include "platform/scene/EngineSystem.h"

class AudioOutput;
class Engine;

/// The engine's sound output, found as an engine system: silent until the front end opens a
/// sound device, and holding every voice while the game is paused.
class AudioSystem final : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The engine's audio system, silent at first, made on first use.
    static AudioSystem& Of(Engine& engine);

    AudioOutput& Output() { return *output_; }
    /// Null goes back to silence.
    void SetOutput(std::unique_ptr<AudioOutput> output);

    /// Sounds have no work of their own in a frame: sources start and stop them.
    void BeforeLogic(float /*deltaTime*/) override {}
    void OnPause(bool paused) override;

  private:
    std::unique_ptr<AudioOutput> output_;
};
