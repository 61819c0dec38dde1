#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/LineFile.h"
#include "platform/ui/InputTap.h"
#include "platform/ui/UiSystem.h"

class Engine;

/// Keeps what a run needs to be played again: the seed, the saved progress it started from,
/// and for every frame its duration, the screen size, the pause it was stepped in and the
/// pointer events the input router got (a key arrives as a press and release). One JSON object per
/// line: a header, then one line per frame.
class InputRecorder final : public InputTap {
  public:
    /// Null, with `error` saying why, when the file cannot be created. Call after the engine
    /// has read its preference store and before the first frame.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, Engine& engine,
                                               std::string* error);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// One frame of `deltaTime` seconds, kept as it is stepped.
    void Step(Engine& engine, float deltaTime);
    void Filter(uint64_t frame, std::vector<PointerEvent>& events) override;
    /// The file being written (its fault, if a write failed).
    LineFile& File() { return *out_; }

  private:
    explicit InputRecorder(std::unique_ptr<LineFile> out) : out_(std::move(out)) {}
    std::unique_ptr<LineFile> out_;
    std::vector<PointerEvent> frameEvents_;
};
