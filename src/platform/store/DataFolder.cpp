/*
 * Picks the data path from the environment without creating it. With HOME also unset, the result
 * is relative to the working directory: ./.local/share/whirlslap.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "whirlslap";
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr ? home : ".";
    return base / ".local" / "share" / "whirlslap";
}
