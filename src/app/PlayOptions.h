#pragma once

#include <string>

#include "app/CommandLine.h"

namespace CLI {
class App;
}

/// The options of autoplay and of the run's records: --autoplay, --trace, --record, --replay.
void AddPlayOptions(CLI::App& app, AppOptions& options);

/// Why the parsed options cannot go together, or empty when they can.
std::string CheckPlayOptions(const AppOptions& options, bool seedGiven);
