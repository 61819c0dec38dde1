#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace {

void WriteLine(std::FILE* out, const nlohmann::ordered_json& line) {
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), out);
    std::fputc('\n', out);
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file,
                                                   Engine& engine, std::string* error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        *error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(out));
    nlohmann::ordered_json header;
    header["recording"] = "whirlslap input";
    header["version"] = 1;
    header["seed"] = engine.Settings().seed;
    header["preferences"] = engine.Store().Serialize();
    WriteLine(out, header);
    UiSystem::Of(engine).SetTap(recorder.get());
    return recorder;
}

InputRecorder::~InputRecorder() { std::fclose(out_); }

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
    WriteLine(out_, line);
}
