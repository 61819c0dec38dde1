#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "economy/UpgradeMarketSettings.h"
#include "sim/TraceSummary.h"

/// The runs of one tuning file.
struct TuningRuns {
    std::string label;             ///< how the plots name it (the file's name)
    std::string file;              ///< the tuning file as given
    UpgradeMarketSettings market;  ///< its prices, for what the next level asks first
    std::vector<RunSummary> runs;
};

/// How the simulation went, for the summary.
struct SimTimes {
    int32_t levels = 0;
    double wallSeconds = 0.0;  ///< the whole simulation, all processes
    int32_t jobs = 0;
};

/// Writes levels.csv, summary.json, the plots (SVG, drawn by report_plots.py with matplotlib)
/// and report.html into `folder`. False, with `error` saying why, when a file cannot be written
/// or the plots cannot be drawn.
bool WriteReport(const std::filesystem::path& folder, const std::vector<TuningRuns>& tunings,
                 const SimTimes& times, std::string* error);

/// Where report_plots.py is: beside the executable's sources, or $WHIRLSLAP_PLOT_SCRIPT.
std::filesystem::path PlotScript();
