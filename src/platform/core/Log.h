#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// The one place where the game and the engine report what went wrong. Entries are kept in
/// memory so tests can read them, echoed to stderr from `echoLevel` up, and copied to a file
/// when one is attached.
class Log {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    const std::vector<Entry>& Entries() const { return entries_; }
    /// The texts logged at exactly `level`, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
    /// Appends every later entry to `path` (truncated first). False if it cannot be opened.
    [[nodiscard]] bool AttachFile(const std::string& path);

  private:
    std::vector<Entry> entries_;
    LogLevel echoLevel_ = LogLevel::Info;
    std::FILE* file_ = nullptr;
};
