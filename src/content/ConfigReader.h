#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameConfig.h"
#include "content/TuningKey.h"

/// The outcome of reading a tuning file: the configuration, or every fault found in it, each
/// as "FILE:LINE: KEY: REASON".
struct ConfigResult {
    std::optional<GameConfig> config;
    std::vector<std::string> errors;
    /// Every value read, in the file's order, each with the file's comment on it (complete
    /// when there are no errors).
    std::vector<TuningKey> keys;
};

/// Reads the tuning file strictly: every key must be present, known, of its type and within
/// its range, and the values must make a playable game together (head maxima rising from 25,
/// levels that some head kind fits). Nothing is defaulted.
class ConfigReader {
  public:
    /// A tuning file is text of a few dozen kilobytes; anything this large is not one.
    static constexpr size_t kMaxFileSize = size_t{1024} * 1024;

    /// Reads the file at `path`; a file that cannot be read (missing, not a regular file,
    /// larger than kMaxFileSize) is one error.
    [[nodiscard]] static ConfigResult ReadFile(const std::string& path);
    /// As ReadFile, keeping the text that was read in `text` (empty when none was).
    [[nodiscard]] static ConfigResult ReadFile(const std::string& path, std::string* text);
    /// Reads `text` as if it were the file `fileName` (the name is only used in messages).
    [[nodiscard]] static ConfigResult ReadText(std::string_view text, const std::string& fileName);

    /// Where the game's own tuning file is when no other is asked for: `DefaultPathFor` the
    /// running executable.
    static std::string DefaultPath();
    /// The source tree's file for an executable inside the build tree, so that an edit there
    /// is played at once; for any other (an installed game) the copy its installation keeps
    /// beside it, PREFIX/share/games/whirlslap/config/game.toml for PREFIX/games/whirlslap.
    static std::string DefaultPathFor(const std::filesystem::path& executable);
};
