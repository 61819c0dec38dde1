/*
 * Declares the options for autoplay and for the run's records, and checks the combinations that
 * only matter with a replay. Parsing fills the options in between, so the check has to run
 * afterwards.
 */
#include "app/PlayOptions.h"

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

std::string CheckPlayOptions(const AppOptions& o, bool seedGiven) {
    // Without --replay the other options combine freely, for example --autoplay with --record.
    if (o.replay.empty()) {
        return {};
    }
    if (!o.record.empty()) {
        // The first conflict found is the one reported, so --replay with both --record and
        // --autoplay names --record.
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
