#pragma once

#include <string>
#include <vector>

/// What a run of the tuning tool printed and how it ended.
struct TuningToolOutcome {
    int exitCode = 0;   ///< 0 written; 1 the output could not be written; 2 refused
    std::string out;    ///< standard output: the usage, or the file when OUT is "-"
    std::string error;  ///< standard error: every reason for a refusal, one a line
};

/// whirlslap-tuning IN OUT KEY=VALUE...: writes the tuning file IN to OUT (which may be IN, or
/// "-" for standard output) with each KEY's value text replaced by VALUE, keeping every comment,
/// the order and the layout. The result must read as the game reads a tuning file; one it would
/// refuse is not written. OUT is replaced whole (see SaveTuningFile). `args` excludes the
/// program's name.
[[nodiscard]] TuningToolOutcome RunTuningTool(const std::vector<std::string>& args);
