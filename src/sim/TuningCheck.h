#pragma once

#include <optional>
#include <string>

#include "content/GameConfig.h"

/// Reads a tuning file as the game does (empty: the game's own). On a fault `error` holds every
/// complaint, one a line, each naming the file, the line and the key.
std::optional<GameConfig> ReadTuning(const std::string& file, std::string* error);

/// What is wrong with the tuning file, or empty when the game would play it.
std::string CheckTuningFile(const std::string& file);
