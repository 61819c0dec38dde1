#pragma once

#include <string>

#include "app/CommandLine.h"

namespace CLI {
class App;
}

/// The options of live tuning: --watch and --overlay.
void AddTuningOptions(CLI::App& app, AppOptions& options);

/// Why the parsed options cannot go together with live tuning, or empty when they can.
std::string CheckTuningOptions(const AppOptions& options);

/// Whether the run watches its tuning file: with --watch, and always in a debug build unless
/// the run is recorded or replayed (a recording keeps no tuning changes, so it would not
/// replay).
bool WatchesTuning(const AppOptions& options);
