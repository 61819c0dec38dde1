#pragma once

#include <filesystem>
#include <memory>
#include <string>

/// Holds the data folder for one process: an exclusive lock (`flock`) on "whirlslap.lock" in it,
/// kept until the object is destroyed or the process ends, however it ends. A second copy of the
/// game on the same folder cannot take it and must not start: two copies would overwrite each
/// other's progress.
class DataFolderLock {
  public:
    /// Creates the folder if needed and locks it. Null, with `error` saying why, when the path
    /// is not a usable folder or another process holds the lock.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder,
                                                std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* kFileName = "whirlslap.lock";

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};
