#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/InputTap.h"
#include "platform/ui/UiSystem.h"

class Engine;

/// A recording made by InputRecorder, played back frame by frame: each frame gets its recorded
/// duration, screen size, pause and pointer events (the keys among them), and the live input is
/// dropped.
class InputReplay final : public InputTap {
  public:
    struct Frame {
        float deltaTime = 0.0f;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<PointerEvent> events;
        PauseCause pause = PauseCause::None;  ///< how the game stood as the frame began
    };

    /// Null, with `error` naming the file, the line and what is wrong, when it cannot be read.
    static std::unique_ptr<InputReplay> Load(const std::filesystem::path& file, std::string* error);

    uint32_t Seed() const { return seed_; }
    /// The preference store's text as the recorded run started.
    const std::string& Preferences() const { return preferences_; }
    int32_t Width() const { return frames_.empty() ? 1 : frames_.front().width; }
    int32_t Height() const { return frames_.empty() ? 1 : frames_.front().height; }
    const std::vector<Frame>& Frames() const { return frames_; }

    /// Steps the next recorded frame; false once every frame has been played.
    bool Step(Engine& engine);
    void Filter(uint64_t frame, std::vector<PointerEvent>& events) override;

  private:
    InputReplay() = default;
    uint32_t seed_ = 0;
    std::string preferences_;
    std::vector<Frame> frames_;
    size_t next_ = 0;
    const Frame* playing_ = nullptr;
};
