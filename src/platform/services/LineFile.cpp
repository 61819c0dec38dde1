#include "platform/services/LineFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

/// Lines waiting past this are written at once rather than at the next Flush.
constexpr size_t kMaxPending = 1u << 16;

std::string Reason(int error) { return std::system_category().message(error); }

}  // namespace

std::unique_ptr<LineFile> LineFile::Open(const std::filesystem::path& file, std::string* error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        *error = Reason(errno);
        return nullptr;
    }
    return std::unique_ptr<LineFile>(new LineFile(fd, file));
}

LineFile::~LineFile() { (void)Close(); }

void LineFile::Append(std::string_view line) {
    if (!fault_.empty()) {
        return;
    }
    pending_.append(line);
    pending_ += '\n';
    if (pending_.size() >= kMaxPending) {
        (void)Flush();
    }
}

bool LineFile::Flush() {
    std::string_view rest = pending_;
    while (fault_.empty() && !rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A size limit or a full disk: EFBIG or ENOSPC, once SIGXFSZ is ignored.
            fault_ = n < 0 ? Reason(errno) : "nothing could be written";
            break;
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    pending_.clear();
    return fault_.empty();
}

bool LineFile::Close() {
    if (fd_ < 0) {
        return fault_.empty();
    }
    (void)Flush();
    if (::close(fd_) != 0 && fault_.empty()) {
        fault_ = Reason(errno);
    }
    fd_ = -1;
    return fault_.empty();
}
