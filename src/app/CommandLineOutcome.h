#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

/// How reading a command line ends: with no exit code the program runs; with one it exits with
/// it after printing `output` (help on stdout, errors with the usage on stderr).
struct CommandLineOutcome {
    std::optional<int> exitCode;
    std::string output;
};

/// Parses `argv` with `app`. --help sets exit code 0 and the usage; a bad option or value sets 2
/// and "NAME: WHAT" followed by the usage (NAME is the app's). False when either happened.
[[nodiscard]] bool ParseArguments(CLI::App& app, int argc, const char* const* argv,
                                  CommandLineOutcome& outcome);

/// Refuses options that parsed but cannot be used: exit code 2, "NAME: `reason`" and the usage.
void RefuseArguments(const CLI::App& app, const std::string& reason, CommandLineOutcome& outcome);
