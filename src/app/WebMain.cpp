#include <cstdio>
#include <string>

#include <emscripten.h>

#include "app/WebFrontEnd.h"
#include "content/ConfigReader.h"
#include "platform/web/BrowserStorage.h"

namespace {
/// The tuning file, read once from the page's files.
const ConfigResult& Tuned() {
    static const ConfigResult tuning = ConfigReader::ReadFile("/assets/config/game.toml");
    return tuning;
}
const GameConfig& Tuning() { return *Tuned().config; }

/// The page's save folder, kept in the browser's storage.
constexpr const char* kDataFolder = "/save";

// clang-format off
// One tab of the game at a time on a site, as one process on the desktop's data folder: two
// would overwrite each other's progress. The lock is held as long as the tab lives; a second
// tab says so and waits for it, then takes over.
EM_JS(void, ClaimTheGame, (), {
    const granted = function() { Module._whirlslap_tab_granted(); return new Promise(function() {}); };
    if (!navigator.locks) {
        console.warn('whirlslap: no Web Locks in this browser: another tab would not be noticed');
        Module._whirlslap_tab_granted();
        return;
    }
    navigator.locks.request('whirlslap', {ifAvailable: true}, function(lock) {
        if (lock) {
            return granted();
        }
        const status = document.getElementById('status');
        if (status) {
            status.textContent = 'The game is open in another tab';
        }
        console.log('whirlslap: The game is open in another tab');
        navigator.locks.request('whirlslap', function() {
            if (status) {
                status.textContent = 'Loading' + String.fromCharCode(8230);
            }
            console.log('whirlslap: the other tab has closed: taking over');
            return granted();
        });
        return undefined;
    });
});
// clang-format on

void Start() {
    // The saves must be loaded before the game reads them; the browser does it in the
    // background and the game starts when it is done. Without storage it still runs.
    BrowserStorage::Open(kDataFolder, [](bool) { RunInBrowser(kDataFolder, Tuning()); });
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void whirlslap_tab_granted() { Start(); }

int main() {
    // The tuning file is checked first, as on the desktop: a faulty one stops the page before a
    // save is touched.
    const ConfigResult& tuning = Tuned();
    if (!tuning.config) {
        for (const std::string& error : tuning.errors) {
            std::fprintf(stderr, "whirlslap: %s\n", error.c_str());
        }
        return 2;
    }
    // Nothing is read or saved before this tab holds the game.
    ClaimTheGame();
    return 0;  // the page keeps running: its animation frames play the game
}
