#include "app/CommandLine.h"

#include <charconv>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"
#include "app/TuningOptions.h"
#include "platform/render/RenderQuality.h"

namespace {

/// The keys, as --help lists them after the options.
constexpr const char* kKeysHelp =
    "Keys:\n"
    "  Space         tap (a click on the scene does the same)\n"
    "  1 2 3 4       INCOME, SPEED, ADD HAND, MERGE\n"
    "  M             sound on or off\n"
    "  Return        NEXT LEVEL\n"
    "  P, Esc        pause and open the settings panel (while paused, any key resumes)\n"
    "  F11           full screen on or off\n"
    "Leaving the window pauses the game (not a --frames run or an --autoplay demo); a click or a\n"
    "key resumes it. Quit from the settings panel or by closing the window.";

/// The options as typed, before they are read into AppOptions: numbers are read here, in
/// decimal only, rather than by the parser (which takes 017 for octal and 0x10 for hex).
struct Typed {
    std::string frames;
    std::string seed;
    std::string size;
    std::string renderScale;
};

/// `text` as a decimal whole number from `min` to `max`, or nothing.
template <class T>
std::optional<T> Decimal(std::string_view text, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < min ||
        value > max) {
        return std::nullopt;
    }
    return value;
}

/// Checks a whole-number option, saying the range it accepts.
template <class T>
CLI::Validator WholeNumber(T min, T max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            return Decimal<T>(text, min, max)
                       ? std::string{}
                       : "'" + text + "' is not a whole number from " + std::to_string(min) +
                             " to " + std::to_string(max);
        },
        std::to_string(min) + ".." + std::to_string(max));
}

/// "WxH", both sides whole numbers from 1 to kMaxWindowSide.
std::optional<std::pair<int32_t, int32_t>> Size(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = Decimal<int32_t>(text.substr(0, x), 1, kMaxWindowSide);
    const auto h = Decimal<int32_t>(text.substr(x + 1), 1, kMaxWindowSide);
    if (!w || !h) {
        return std::nullopt;
    }
    return std::pair{*w, *h};
}

/// Declares an option that takes a value. A value that starts with '-' is refused: it is the
/// next option, left without its own value ("--frames --headless").
CLI::Option* Value(CLI::App& app, const std::string& name, const std::string& shown,
                   std::string& target, const std::string& help) {
    return app.add_option(name, target, help)
        ->type_name(shown)
        ->check(CLI::Validator(
            [](std::string& text) {
                return !text.empty() && text[0] == '-'
                           ? "needs a value of its own; '" + text + "' is an option"
                           : std::string{};
            },
            ""));
}

/// Every option of the game, in the order the usage lists them. An option with a value is
/// declared with Value() and any check of its own; what needs reading goes into `typed` and is
/// read by Read().
void Declare(CLI::App& app, AppOptions& o, Typed& typed) {
    app.add_flag("--headless", o.headless, "Run without a window, sound or display");
    Value(app, "--frames", "N", typed.frames, "Stop after N frames")
        ->check(WholeNumber<int64_t>(1, kMaxFrames));
    Value(app, "--seed", "S", typed.seed, "Seed of the random source (repeatable runs)")
        ->check(WholeNumber<uint32_t>(0, std::numeric_limits<uint32_t>::max()));
    Value(app, "--data-dir", "DIR", o.dataDir,
          "Folder for saved progress, analytics and the log (default $XDG_DATA_HOME/whirlslap)");
    Value(app, "--size", "WxH", typed.size,
          "Window size in pixels (default 540x960, at most " + std::to_string(kMaxWindowSide) +
              " a side)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return Size(text) ? std::string{}
                                  : "'" + text + "' is not a size like 540x960 (each side 1 to " +
                                        std::to_string(kMaxWindowSide) + ")";
            },
            ""));
    Value(app, "--screenshot", "FILE", o.screenshot,
          "Write the last frame (see --frames, default 1) to this PNG file and exit");
    Value(app, "--render-scale", "S", typed.renderScale,
          "Resolution of the 3D scene as a share of the window's sides, from 0.25 to 1, or "
          "auto (follows the frame time); the UI is drawn at full resolution (default: the "
          "stored setting, auto at first)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return RenderQuality::Parse(text)
                           ? std::string{}
                           : "'" + text + "' is neither auto nor a number from 0.25 to 1";
            },
            ""));
    Value(app, "--font", "FILE", o.font,
          "Font file for the UI text (default: the system's DejaVu Sans)");
    Value(app, "--config", "FILE", o.config,
          "Tuning file to play with (default: the game's assets/config/game.toml)");
    app.add_flag("--verbose", o.verbose,
                 "Write debug lines (every haptic pulse and the like) to the log as well");
    AddPlayOptions(app, o);
    AddTuningOptions(app, o);
}

/// Reads the checked values into `o`; an empty string means the option was not given.
void Read(const Typed& typed, AppOptions& o) {
    if (!typed.frames.empty()) {
        o.frames = Decimal<int64_t>(typed.frames, 1, kMaxFrames);
    }
    if (!typed.seed.empty()) {
        o.seed = Decimal<uint32_t>(typed.seed, 0, std::numeric_limits<uint32_t>::max());
    }
    if (const auto size = Size(typed.size)) {
        o.width = size->first;
        o.height = size->second;
    }
    if (!typed.renderScale.empty()) {
        o.renderScale = RenderQuality::Parse(typed.renderScale);
    }
    if (!o.screenshot.empty() && !o.frames) {
        o.frames = 1;  // a picture of the first frame
    }
}

/// Options that cannot go together; empty when they can.
std::string Conflicts(const AppOptions& o) {
    if (!o.screenshot.empty() && o.headless) {
        return "--screenshot needs the window; it cannot be used with --headless";
    }
    return {};
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    CLI::App app{"Whirlslap: swing the rotor, slap the heads, merge the slappers.", "whirlslap"};
    app.footer(kKeysHelp);
    Typed typed;
    Declare(app, result.options, typed);
    if (!ParseArguments(app, argc, argv, result)) {
        return result;
    }
    Read(typed, result.options);
    std::string refusal = CheckPlayOptions(result.options, !typed.seed.empty());
    if (refusal.empty()) {
        refusal = CheckTuningOptions(result.options);
    }
    if (refusal.empty()) {
        refusal = Conflicts(result.options);
    }
    if (!refusal.empty()) {
        RefuseArguments(app, refusal, result);
    }
    return result;
}
