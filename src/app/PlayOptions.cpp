#include "app/PlayOptions.h"

#include <filesystem>
#include <system_error>

#include <CLI/CLI.hpp>

void AddPlayOptions(CLI::App& app, AppOptions& o) {
    app.add_flag("--autoplay", o.autoplay,
                 "The bot plays: taps, buys upgrades, merges and goes on to the next level "
                 "(a demo in the window)");
    app.add_option("--trace", o.trace, "Write every game event to FILE, one JSON object a line");
    app.add_option("--record", o.record,
                   "Record the seed, frame durations and input to FILE for --replay");
    app.add_option("--replay", o.replay,
                   "Play back a recording made with --record (its seed, frames and input)");
}

namespace {

/// Whether two paths name one file, whether or not it exists yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec) && !ec) {
        return true;
    }
    const std::filesystem::path left = std::filesystem::weakly_canonical(a, ec);
    if (ec) {
        return false;
    }
    const std::filesystem::path right = std::filesystem::weakly_canonical(b, ec);
    return !ec && left == right;
}

}  // namespace

std::string CheckPlayOptions(const AppOptions& o, bool seedGiven) {
    if (!o.trace.empty() && !o.record.empty() && SameFile(o.trace, o.record)) {
        return "--trace and --record name the same file; each needs one of its own";
    }
    if (o.replay.empty()) {
        return {};
    }
    if (!o.record.empty()) {
        return "--replay plays a recording; it cannot be used with --record";
    }
    if (o.autoplay) {
        return "--replay plays the recorded input; it cannot be used with --autoplay";
    }
    if (seedGiven) {
        return "--replay uses the recorded seed; it cannot be used with --seed";
    }
    return {};
}
