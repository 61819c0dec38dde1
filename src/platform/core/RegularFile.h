#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

/// Reads the files the game is handed (saves, tuning files, recordings) the one safe way: only
/// a regular file is read, opening never blocks (a FIFO in its place is refused, not waited
/// on), and nothing past `maxBytes` is read (a link to /dev/zero cannot feed it endlessly).
class RegularFile {
  public:
    enum class Outcome { Read, Missing, Refused };

    struct Result {
        Outcome outcome = Outcome::Refused;
        std::string contents;  ///< the whole file, when read
        std::string reason;    ///< why it was not read, e.g. "it is not a regular file"
    };

    [[nodiscard]] static Result Read(const std::filesystem::path& file, size_t maxBytes);
};
