#include "app/CommandLine.h"

#include <charconv>

#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"

namespace {

/// "WxH" with both sides whole numbers from 1 to 16384.
bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto whole = [](std::string_view part, int32_t* out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *out);
        return error == std::errc{} && end == part.data() + part.size() && *out >= 1 &&
               *out <= 16384;
    };
    const std::string_view view(text);
    return whole(view.substr(0, x), width) && whole(view.substr(x + 1), height);
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    AppOptions& o = result.options;
    CLI::App app{"Whirlslap: swing the rotor, slap the heads, merge the slappers.", "whirlslap"};
    app.add_flag("--headless", o.headless, "Run without a window, sound or display");
    int64_t frames = 0;
    const CLI::Validator positive(
        [](std::string& text) {
            int64_t value = 0;
            const bool whole = CLI::detail::lexical_cast(text, value);
            return whole && value > 0 ? std::string{}
                                      : "'" + text + "' is not a positive whole number";
        },
        "N>0");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->check(positive);
    uint32_t seed = 0;
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the random source (repeatable runs)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder for saved progress, analytics and the log (default "
                   "$XDG_DATA_HOME/whirlslap)");
    std::string size;
    app.add_option("--size", size, "Window size in pixels (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int32_t w = 0;
                int32_t h = 0;
                return ParseSize(text, &w, &h) ? std::string{}
                                               : "'" + text + "' is not a size like 540x960";
            },
            "WxH"));
    app.add_option("--screenshot", o.screenshot,
                   "Write the last frame (see --frames, default 1) to this PNG file and exit");
    app.add_option("--font", o.font,
                   "Font file for the UI text (default: the system's DejaVu Sans)");
    app.add_option("--config", o.config,
                   "Tuning file to play with (default: the game's assets/config/game.toml)");
    AddPlayOptions(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.output = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.exitCode = 2;
        result.output = "whirlslap: " + std::string(error.what()) + "\n\n" + app.help();
        return result;
    }
    if (*framesOption) {
        o.frames = frames;
    }
    if (*seedOption) {
        o.seed = seed;
    }
    if (!size.empty()) {
        ParseSize(size, &o.width, &o.height);
    }
    if (!o.screenshot.empty() && !o.frames) {
        o.frames = 1;  // a picture of the first frame
    }
    if (const std::string refusal = CheckPlayOptions(o, seedOption->count() > 0);
        !refusal.empty()) {
        result.exitCode = 2;
        result.output = "whirlslap: " + refusal + "\n\n" + app.help();
        return result;
    }
    if (!o.screenshot.empty() && o.headless) {
        result.exitCode = 2;
        result.output =
            "whirlslap: --screenshot needs the window; it cannot be used with --headless\n\n" +
            app.help();
    }
    return result;
}
