#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/CommandLineOutcome.h"

/// Largest window side the command line accepts, in pixels (a 4K screen fits); the window also
/// refuses a size past what its renderer can draw.
inline constexpr int32_t kMaxWindowSide = 4096;
/// Largest --frames.
inline constexpr int64_t kMaxFrames = 2147483647;

/// What the player asked for on the command line. A new option gets a field here and one line
/// in Declare() (CommandLine.cpp).
struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;  ///< stop after this many frames
    std::optional<uint32_t> seed;   ///< makes a whole run repeatable
    std::string dataDir;            ///< empty: the default data folder
    int32_t width = 540;            ///< window size in pixels
    int32_t height = 960;
    std::string screenshot;  ///< PNG to write after the last frame; empty: none
    std::string font;        ///< font file; empty: the system's DejaVu font
    std::string config;      ///< tuning file; empty: the game's own assets/config/game.toml
    bool verbose = false;    ///< debug lines in the log too
    /// The 3D scene's resolution for this run: 0 automatic, else a share of the window's
    /// sides; nothing: the stored setting (full scale for a screenshot).
    std::optional<float> renderScale;
    // Autoplay and the run's records (see PlayOptions.h).
    bool autoplay = false;  ///< the bot plays
    std::string trace;      ///< event trace to write; empty: none
    std::string record;     ///< input recording to write; empty: none
    std::string replay;     ///< input recording to play back; empty: none
    // Live tuning (see TuningOptions.h).
    bool watch = false;    ///< read the tuning file again when it changes
    bool overlay = false;  ///< start with the tuning overlay shown
};

/// The outcome of reading the command line: run with `options`, or exit with `exitCode`
/// after printing `output` (help on stdout, errors with the usage on stderr).
struct CommandLineResult : CommandLineOutcome {
    AppOptions options;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
