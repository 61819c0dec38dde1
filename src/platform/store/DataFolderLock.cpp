/*
 * Claims the folder by holding an open, locked file descriptor. Take() creates the folder, opens
 * the lock file and locks it without waiting; the destructor closes the descriptor, which releases
 * the lock. The lock file itself stays on disk.
 */
#include "platform/store/DataFolderLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                     std::string* error) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        *error = "it is not a folder";
        return nullptr;
    }
    // An existing folder is not an error here, so only a real failure sets ec.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = "cannot create it: " + ec.message();
        return nullptr;
    }
    const std::filesystem::path file = folder / kFileName;
    // Writing is asked for so that a folder the game cannot write to is refused here, not at
    // the first save.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        *error = "cannot write " + file.string() + ": " + std::system_category().message(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is copied first because close() may change it. An interrupted call is retried,
        // while a lock held elsewhere fails at once because of LOCK_NB.
        const int cause = errno;
        if (cause == EINTR) {
            continue;
        }
        ::close(fd);
        *error = cause == EWOULDBLOCK ? std::string("another copy of the game is using it")
                                      : "cannot lock " + file.string() + ": " +
                                            std::system_category().message(cause);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }
