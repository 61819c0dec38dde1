#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLineOutcome.h"

/// What the designer asked the simulator for.
struct SimOptions {
    int32_t levels = 10;             ///< levels 1 to N are played, for every seed
    int32_t seeds = 8;               ///< seeds 1 to S (from firstSeed on)
    uint32_t firstSeed = 1;          ///< the first seed
    int32_t jobs = 0;                ///< processes at once; 0: one per core
    std::string config;              ///< tuning file; empty: the game's own
    std::string compare;             ///< a second tuning file played beside the first; empty: none
    std::string out = "sim-report";  ///< report folder
    double maxLevelSeconds = 900.0;  ///< game seconds after which a level counts as stalled
    bool progress = true;            ///< a progress bar, when stderr is a terminal
};

/// The outcome of reading the command line: run with `options`, or exit with `exitCode` after
/// printing `output` (help on stdout, errors with the usage on stderr).
struct SimCommandLine : CommandLineOutcome {
    SimOptions options;
};

/// Reads and checks the options, including both tuning files, which are refused just as the
/// game refuses them.
SimCommandLine ParseSimCommandLine(int argc, const char* const* argv);
