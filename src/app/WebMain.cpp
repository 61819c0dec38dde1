#include "app/WebFrontEnd.h"
#include "platform/web/BrowserStorage.h"

namespace {
/// The page's save folder, kept in the browser's storage.
constexpr const char* kDataFolder = "/save";
}  // namespace

int main() {
    // The saves must be loaded before the game reads them; the browser does it in the
    // background and the game starts when it is done. Without storage it still runs.
    BrowserStorage::Open(kDataFolder, [](bool) { RunInBrowser(kDataFolder); });
    return 0;  // the page keeps running: its animation frames play the game
}
