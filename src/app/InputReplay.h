#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "platform/ui/InputTap.h"
#include "platform/ui/UiSystem.h"

class Engine;

/// A recording made by InputRecorder, played back frame by frame: each frame gets its recorded
/// duration, screen size, pause and pointer events (the keys among them), and the live input is
/// dropped.
class InputReplay final : public InputTap {
  public:
    using Frame = Recording::Frame;

    /// A recording holds a line per frame: this is hours of play, and far from what a
    /// recording of a few levels takes.
    static constexpr size_t kMaxFileSize = size_t{64} * 1024 * 1024;

    /// Null, with `error` naming the file, the line and what is wrong, when it cannot be read
    /// (not a regular file, larger than kMaxFileSize, or not a recording).
    static std::unique_ptr<InputReplay> Load(const std::filesystem::path& file, std::string* error);

    uint32_t Seed() const { return recording_.seed; }
    /// The preference store's text as the recorded run started.
    const std::string& Preferences() const { return recording_.preferences; }
    int32_t Width() const { return Frames().empty() ? 1 : Frames().front().width; }
    int32_t Height() const { return Frames().empty() ? 1 : Frames().front().height; }
    const std::vector<Frame>& Frames() const { return recording_.frames; }

    /// Steps the next recorded frame; false once every frame has been played.
    bool Step(Engine& engine);
    void Filter(uint64_t frame, std::vector<PointerEvent>& events) override;

  private:
    explicit InputReplay(Recording recording) : recording_(std::move(recording)) {}
    Recording recording_;
    size_t next_ = 0;
    const Frame* playing_ = nullptr;
};
