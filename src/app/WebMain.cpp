#include <cstdio>
#include <string>

#include "app/WebFrontEnd.h"
#include "content/ConfigReader.h"
#include "platform/web/BrowserStorage.h"

namespace {
/// The page's save folder, kept in the browser's storage.
constexpr const char* kDataFolder = "/save";
/// Where the page's files hold the game's tuning file.
constexpr const char* kTuningFile = "/assets/config/game.toml";
}  // namespace

int main() {
    // The tuning file is checked first, as on the desktop: a faulty one stops the page before a
    // save is touched.
    static ConfigResult tuning = ConfigReader::ReadFile(kTuningFile);
    if (!tuning.config) {
        for (const std::string& error : tuning.errors) {
            std::fprintf(stderr, "whirlslap: %s\n", error.c_str());
        }
        return 2;
    }
    // The saves must be loaded before the game reads them; the browser does it in the
    // background and the game starts when it is done. Without storage it still runs.
    BrowserStorage::Open(kDataFolder, [](bool) { RunInBrowser(kDataFolder, *tuning.config); });
    return 0;  // the page keeps running: its animation frames play the game
}
