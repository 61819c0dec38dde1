#pragma once

#include <filesystem>
#include <string>

/// The user's data folder for the game: $XDG_DATA_HOME/whirlslap, or
/// ~/.local/share/whirlslap when XDG_DATA_HOME is unset or not absolute. The home folder is
/// $HOME when that is absolute, else the one the password database gives the user; empty,
/// with `error` saying why, when neither is (progress must not land wherever the game was
/// started from).
std::filesystem::path DefaultDataFolder(std::string* error);

/// Writes, flushes and removes a temporary file in `folder`, as a save would. False, with
/// `error` saying why, when a save could not be written there (a read-only or full disk, a
/// file size limit).
[[nodiscard]] bool CanSaveIn(const std::filesystem::path& folder, std::string* error);
