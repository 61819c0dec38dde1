#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// The one place where the game and the engine report what went wrong. The newest entries are
/// kept in memory so tests can read them (a bounded tail: a session of days must not grow),
/// echoed to stderr from `echoLevel` up, and copied to a file from `fileLevel` up when one is
/// attached.
class Log {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    /// Entries kept in memory; older ones are dropped (the file keeps them all).
    static constexpr size_t kKeptEntries = 512;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    /// The newest entries, at most kKeptEntries, oldest first.
    const std::deque<Entry>& Entries() const { return entries_; }
    /// The kept texts logged at exactly `level`, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
    /// The lowest level written to the file (debug lines only when asked for: a pulse per tap
    /// would fill the disk over a long session).
    void SetFileLevel(LogLevel level) { fileLevel_ = level; }
    /// Appends every later entry to `path` (truncated first). False if it cannot be opened.
    [[nodiscard]] bool AttachFile(const std::string& path);

  private:
    std::deque<Entry> entries_;
    LogLevel echoLevel_ = LogLevel::Info;
    LogLevel fileLevel_ = LogLevel::Info;
    std::FILE* file_ = nullptr;
};
