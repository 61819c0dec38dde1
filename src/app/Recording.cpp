#include "app/Recording.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/FramePacer.h"
#include "platform/core/FloatText.h"

namespace {

using Json = nlohmann::json;

/// Pixels from the screen's corner a pointer may be recorded at: far past any screen, and
/// well inside what a float holds.
constexpr double kFarthestPointer = 1e7;

/// Reads one frame line; on a fault says what is wrong with it.
bool ReadFrame(const Json& line, Recording::Frame* frame, std::string* fault) {
    if (!line.is_object() || !line.contains("dt") || !line["dt"].is_number()) {
        *fault = "a frame needs its duration \"dt\"";
        return false;
    }
    // Read wide and checked before it is narrowed: a float cannot hold any number a file holds.
    const auto duration = line["dt"].get<double>();
    // The game never steps a longer frame (a stall counts as one of the longest): a longer one
    // would throw the physics apart and play a game no one played.
    if (!(duration >= 0.0) || static_cast<float>(std::min(duration, 1.0)) > FramePacer::kLongestFrame) {
        *fault = "the frame duration \"dt\" must be from 0 to " +
                 FloatText::Format(FramePacer::kLongestFrame) + " seconds (the longest frame the "
                 "game steps)";
        return false;
    }
    frame->deltaTime = static_cast<float>(duration);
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
        const auto onScreen = [](const Json& v) {
            return v.is_number() && std::abs(v.get<double>()) <= kFarthestPointer;
        };
        if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !onScreen(p[1]) ||
            !onScreen(p[2]) || (p[0] != "down" && p[0] != "up")) {
            *fault = "\"pointer\" must be a list of [\"down\" or \"up\", x, y]";
            return false;
        }
        frame->events.push_back({p[0] == "down" ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                 {p[1].get<float>(), p[2].get<float>()}});
    }
    return true;
}

}  // namespace

std::optional<Recording> Recording::Parse(std::string_view contents, const std::string& name,
                                          std::string* error) {
    Recording recording;
    int64_t number = 0;
    const auto fail = [&](const std::string& why) {
        *error = name + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (!contents.empty()) {
        const size_t end = contents.find('\n');
        const std::string_view text = contents.substr(0, end);
        contents = end == std::string_view::npos ? std::string_view{} : contents.substr(end + 1);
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
                // Compared as JSON: a huge number must not be narrowed to an int first.
                if (!line.contains("version") || line["version"] != 1) {
                    return fail("a recording of another version");
                }
                if (!line.contains("seed") || !line["seed"].is_number_unsigned() ||
                    line["seed"].get<uint64_t>() > UINT32_MAX) {
                    return fail("the header needs the seed, a whole number");
                }
                recording.seed = line["seed"].get<uint32_t>();
                if (!line.contains("preferences") || !line["preferences"].is_string()) {
                    return fail("the header needs the saved progress the run started from");
                }
                recording.preferences = line["preferences"].get<std::string>();
                continue;
            }
            Frame frame;
            std::string fault;
            if (!ReadFrame(line, &frame, &fault)) {
                return fail(fault);
            }
            recording.frames.push_back(std::move(frame));
        } catch (const Json::exception& e) {
            return fail(e.what());
        }
    }
    if (number == 0) {
        *error = name + " is empty: not a recording";
        return std::nullopt;
    }
    return recording;
}

