#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

/// A file written a whole line at a time (the trace, a recording): lines wait in memory and go
/// out together at Flush, so a run killed at any moment leaves only whole lines. The first
/// write error (a full disk, a file size limit, /dev/full) is kept, and nothing more is written.
class LineFile {
  public:
    /// Null, with `error` saying why, when the file cannot be created.
    static std::unique_ptr<LineFile> Open(const std::filesystem::path& file, std::string* error);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    /// Adds `line` and its newline; flushes on its own once much is waiting.
    void Append(std::string_view line);
    /// Writes what is waiting. False once a write has failed.
    bool Flush();
    /// Flushes and closes; false if any write failed (Fault says why).
    bool Close();
    /// Why writing failed, or empty.
    const std::string& Fault() const { return fault_; }
    const std::filesystem::path& Path() const { return path_; }

  private:
    LineFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
    std::string pending_;
    std::string fault_;
};
