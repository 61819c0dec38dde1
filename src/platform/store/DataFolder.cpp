#include "platform/store/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string Reason(int error) { return std::system_category().message(error); }

/// The user's home folder from the password database, or empty.
std::filesystem::path RecordedHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path DefaultDataFolder(std::string* error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "whirlslap";
    }
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env != nullptr) {
        home = env;
    }
    if (!home.is_absolute()) {
        home = RecordedHome();
    }
    if (!home.is_absolute()) {
        *error = "no home folder: HOME is unset or not an absolute path and the user has none "
                 "in the password database; give one with --data-dir";
        return {};
    }
    return home / ".local" / "share" / "whirlslap";
}

bool CanSaveIn(const std::filesystem::path& folder, std::string* error) {
    std::string name = (folder / ".whirlslap-write-check-XXXXXX").string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = "a save cannot be written there: " + Reason(errno);
        return false;
    }
    // About what a save holds: a disk with less room, or a size limit below it, fails here.
    const std::string probe(512, '\n');
    std::string_view rest = probe;
    int fault = 0;
    while (fault == 0 && !rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            fault = n < 0 ? errno : ENOSPC;
            break;
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    if (fault == 0 && ::fsync(fd) != 0) {
        fault = errno;
    }
    if (::close(fd) != 0 && fault == 0) {
        fault = errno;
    }
    ::unlink(name.c_str());
    if (fault != 0) {
        *error = "a save cannot be written there: " + Reason(fault);
        return false;
    }
    return true;
}
