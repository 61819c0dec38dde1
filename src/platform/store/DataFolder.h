#pragma once

#include <filesystem>

/// The user's data folder for the game: $XDG_DATA_HOME/whirlslap, or
/// ~/.local/share/whirlslap when XDG_DATA_HOME is unset or not absolute.
std::filesystem::path DefaultDataFolder();
