#include "app/InputReplay.h"

#include "platform/core/RegularFile.h"
#include "platform/scene/Engine.h"

std::unique_ptr<InputReplay> InputReplay::Load(const std::filesystem::path& file,
                                               std::string* error) {
    const RegularFile::Result read = RegularFile::Read(file, kMaxFileSize);
    if (read.outcome != RegularFile::Outcome::Read) {
        *error = "cannot read the recording " + file.string() + ": " + read.reason;
        return nullptr;
    }
    std::optional<Recording> recording = Recording::Parse(read.contents, file.string(), error);
    if (!recording) {
        return nullptr;
    }
    return std::unique_ptr<InputReplay>(new InputReplay(std::move(*recording)));
}

bool InputReplay::Step(Engine& engine) {
    if (next_ >= recording_.frames.size()) {
        return false;
    }
    playing_ = &recording_.frames[next_++];
    UiSystem::Of(engine).SetTap(this);
    engine.SetScreenSize(playing_->width, playing_->height);
    // The pauses the player's window made; those the game made in a frame come again by
    // themselves, and then agree.
    if (engine.GetPauseCause() != playing_->pause) {
        engine.Pause(playing_->pause);
    }
    engine.Step(playing_->deltaTime);
    playing_ = nullptr;
    return true;
}

void InputReplay::Filter(uint64_t, std::vector<PointerEvent>& events) {
    events.clear();
    if (playing_ != nullptr) {
        events = playing_->events;
    }
}
