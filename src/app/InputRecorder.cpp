#include "app/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace {

void WriteLine(LineFile& out, const nlohmann::ordered_json& line) {
    out.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file,
                                                   Engine& engine, std::string* error) {
    std::string why;
    std::unique_ptr<LineFile> out = LineFile::Open(file, &why);
    if (!out) {
        *error = "cannot write the recording " + file.string() + ": " + why;
        return nullptr;
    }
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(std::move(out)));
    nlohmann::ordered_json header;
    header["recording"] = "whirlslap input";
    header["version"] = 1;
    header["seed"] = engine.Settings().seed;
    header["preferences"] = engine.Store().Serialize();
    WriteLine(*recorder->out_, header);
    UiSystem::Of(engine).SetTap(recorder.get());
    return recorder;
}

InputRecorder::~InputRecorder() = default;

// Copies the events and leaves the list as it is, so recording does not alter the input.
void InputRecorder::Filter(uint64_t, std::vector<PointerEvent>& events) {
    frameEvents_.insert(frameEvents_.end(), events.begin(), events.end());
}

void InputRecorder::Step(Engine& engine, float deltaTime) {
    // The size the frame is laid out for: the front end has set it before the step.
    const int32_t width = engine.ScreenWidth();
    const int32_t height = engine.ScreenHeight();
    const PauseCause pause = engine.GetPauseCause();
    frameEvents_.clear();
    engine.Step(deltaTime);
    nlohmann::ordered_json line;
    line["frame"] = engine.Clock().frameCount;
    line["dt"] = deltaTime;
    line["screen"] = {width, height};
    if (pause != PauseCause::None) {
        line["paused"] = pause == PauseCause::Away ? "away" : "menu";
    }
    if (!frameEvents_.empty()) {
        auto& pointers = line["pointer"];
        for (const PointerEvent& e : frameEvents_) {
            pointers.push_back(
                {e.kind == PointerEvent::Kind::Down ? "down" : "up", e.position.x, e.position.y});
        }
    }
    WriteLine(*out_, line);
    // Every frame: a run killed at any moment leaves a recording of whole frames.
    (void)out_->Flush();
}
