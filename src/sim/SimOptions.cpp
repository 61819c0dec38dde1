/*
 * Turns the command line into SimOptions, or into an exit code and text when the run should not
 * start. Parsing comes first, then the checks that CLI11 validators don't cover here: a non-empty
 * report folder and tuning files that load. The first failure ends the function, so later checks
 * can rely on the earlier ones.
 */
#include "sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include "sim/TuningCheck.h"

namespace {

// Builds a check that returns an empty text to accept a value, and a message to refuse it.
CLI::Validator WholeNumber(int64_t min, int64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            // 64 bits hold values beyond the option's own type, so 4294967296 for --first-seed is
            // parsed and then refused by the range.
            int64_t value = 0;
            const bool whole = CLI::detail::lexical_cast(text, value);
            if (whole && value >= min && value <= max) {
                return std::string{};
            }
            return "'" + text + "' is not a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max);
        },
        "N");
}

}  // namespace

SimCommandLine ParseSimCommandLine(int argc, const char* const* argv) {
    SimCommandLine result;
    SimOptions& o = result.options;
    CLI::App app{"Plays levels with the autoplay bot for many seeds and writes a balancing report.",
                 "whirlslap-sim"};
    app.add_option("--levels", o.levels, "Play levels 1 to N (default 10)")
        ->check(WholeNumber(1, 1000));
    app.add_option("--seeds", o.seeds, "Play S seeds (default 8)")->check(WholeNumber(1, 10000));
    app.add_option("--first-seed", o.firstSeed, "The first seed (default 1)")
        ->check(WholeNumber(0, UINT32_MAX));
    // The check runs on given values only, so the default 0 survives as "one per core" although 0
    // cannot be typed.
    app.add_option("--jobs", o.jobs,
                   "Seeds played at once, one process each (default: one per core)")
        ->check(WholeNumber(1, 1024));
    app.add_option("--config", o.config, "Tuning file (default: the game's own)");
    app.add_option("--compare", o.compare,
                   "A second tuning file, played with the same seeds and shown beside the first");
    app.add_option("--out", o.out, "Report folder (default sim-report)");
    app.add_option("--max-level-seconds", o.maxLevelSeconds,
                   "Game seconds after which a level counts as stalled and the seed stops "
                   "(default 900)")
        ->check(CLI::Range(1.0, 86400.0));
    bool quiet = false;
    app.add_flag("--quiet", quiet, "No progress bar");
    if (!ParseArguments(app, argc, argv, result)) {
        return result;
    }
    o.progress = !quiet;
    if (o.out.empty()) {
        RefuseArguments(app, "--out needs a folder", result);
        return result;
    }
    for (const std::string* file : {&o.config, &o.compare}) {
        // An empty --compare means no second file, but an empty --config still gets checked,
        // because it stands for the game's default tuning.
        if (file == &o.compare && file->empty()) {
            continue;
        }
        if (const std::string fault = CheckTuningFile(*file); !fault.empty()) {
            result.exitCode = 2;
            result.output = "whirlslap-sim: " + fault + "\n";
            return result;
        }
    }
    return result;
}
