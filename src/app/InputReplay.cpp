#include "app/InputReplay.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"

namespace {

using Json = nlohmann::json;

/// Reads one frame line; on a fault says what is wrong with it.
bool ReadFrame(const Json& line, InputReplay::Frame* frame, std::string* fault) {
    if (!line.is_object() || !line.contains("dt") || !line["dt"].is_number()) {
        *fault = "a frame needs its duration \"dt\"";
        return false;
    }
    frame->deltaTime = line["dt"].get<float>();
    if (!(frame->deltaTime >= 0.0f) || frame->deltaTime > 10.0f) {
        *fault = "the frame duration must be between 0 and 10 seconds";
        return false;
    }
    const Json& screen = line.value("screen", Json::array());
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() ||
        !screen[1].is_number_integer() || screen[0].get<int64_t>() < 1 ||
        screen[1].get<int64_t>() < 1 || screen[0].get<int64_t>() > 16384 ||
        screen[1].get<int64_t>() > 16384) {
        *fault = "\"screen\" must be [width, height] in pixels";
        return false;
    }
    frame->width = screen[0].get<int32_t>();
    frame->height = screen[1].get<int32_t>();
    if (line.contains("paused")) {
        const Json& paused = line["paused"];
        if (paused != "away" && paused != "menu") {
            *fault = "\"paused\" must be \"away\" or \"menu\"";
            return false;
        }
        frame->pause = paused == "away" ? PauseCause::Away : PauseCause::Menu;
    }
    if (!line.contains("pointer")) {
        return true;
    }
    const Json& pointers = line["pointer"];
    if (!pointers.is_array()) {
        *fault = "\"pointer\" must be a list of [\"down\" or \"up\", x, y]";
        return false;
    }
    for (const Json& p : pointers) {
        if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_number() ||
            !p[2].is_number() || (p[0] != "down" && p[0] != "up")) {
            *fault = "\"pointer\" must be a list of [\"down\" or \"up\", x, y]";
            return false;
        }
        frame->events.push_back({p[0] == "down" ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                 {p[1].get<float>(), p[2].get<float>()}});
    }
    return true;
}

}  // namespace

std::unique_ptr<InputReplay> InputReplay::Load(const std::filesystem::path& file,
                                               std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read the recording " + file.string();
        return nullptr;
    }
    std::unique_ptr<InputReplay> replay(new InputReplay());
    std::string text;
    int64_t number = 0;
    const auto fail = [&](const std::string& why) {
        *error = file.string() + ":" + std::to_string(number) + ": " + why;
        return nullptr;
    };
    while (std::getline(in, text)) {
        ++number;
        try {
            const Json line = Json::parse(text, nullptr, false);
            if (line.is_discarded()) {
                return fail("not a JSON object");
            }
            if (number == 1) {
                if (!line.is_object() || line.value("recording", "") != "whirlslap input") {
                    return fail("not a recording of this game (the first line is its header)");
                }
                if (line.value("version", 0) != 1) {
                    return fail("a recording of another version");
                }
                if (!line.contains("seed") || !line["seed"].is_number_unsigned() ||
                    line["seed"].get<uint64_t>() > UINT32_MAX) {
                    return fail("the header needs the seed, a whole number");
                }
                replay->seed_ = line["seed"].get<uint32_t>();
                if (!line.contains("preferences") || !line["preferences"].is_string()) {
                    return fail("the header needs the saved progress the run started from");
                }
                replay->preferences_ = line["preferences"].get<std::string>();
                continue;
            }
            Frame frame;
            std::string fault;
            if (!ReadFrame(line, &frame, &fault)) {
                return fail(fault);
            }
            replay->frames_.push_back(std::move(frame));
        } catch (const Json::exception& e) {
            return fail(e.what());
        }
    }
    if (number == 0) {
        *error = file.string() + " is empty: not a recording";
        return nullptr;
    }
    return replay;
}

bool InputReplay::Step(Engine& engine) {
    if (next_ >= frames_.size()) {
        return false;
    }
    playing_ = &frames_[next_++];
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
