#include "platform/core/RegularFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int error) { return std::system_category().message(error); }

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& file, size_t maxBytes) {
    Result result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        result.outcome = error == ENOENT ? Outcome::Missing : Outcome::Refused;
        result.reason = "it cannot be opened: " + Reason(error);
        return result;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.reason = "it cannot be read: " + Reason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.reason = "it is a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        result.reason = "it is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.reason = tooLarge;
    } else {
        // One byte past the limit is read: a file growing meanwhile is still refused.
        char buffer[65536];
        while (result.contents.size() <= maxBytes) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                result.reason = "it cannot be read: " + Reason(errno);
                break;
            }
            if (n == 0) {
                break;
            }
            result.contents.append(buffer, static_cast<size_t>(n));
        }
        if (result.reason.empty() && result.contents.size() > maxBytes) {
            result.reason = tooLarge;
        }
        if (result.reason.empty()) {
            result.outcome = Outcome::Read;
        } else {
            result.contents.clear();
        }
    }
    ::close(fd);
    return result;
}
