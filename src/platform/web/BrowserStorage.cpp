/*
 * Bridges the game and the browser's IndexedDB through Emscripten's file system. Open() parks the
 * callback and starts the mount and load in JavaScript, which reports back through the exported C
 * function; Persist() starts a copy the other way. Only one callback is held at a time, so a
 * second Open() before the first has reported replaces it.
 */
#include "platform/web/BrowserStorage.h"

#include <utility>

#include <emscripten.h>

namespace {

std::function<void(bool)>& Ready() {
    static std::function<void(bool)> ready;
    return ready;
}

// clang-format off
EM_JS(void, MountAndLoad, (const char* path), {
    const folder = UTF8ToString(path);
    try {
        FS.mkdirTree(folder);
        // The mount point has to exist before IDBFS can be mounted on it.
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        console.error('whirlslap: no browser storage (' + e + '): progress lasts this visit only');
        Module._whirlslap_storage_opened(0);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) {
            console.error('whirlslap: cannot read the browser storage (' + error + ')');
        }
        Module._whirlslap_storage_opened(error ? 0 : 1);
    });
});

// The state lives on Module, so it outlasts the call and is shared by later ones.
EM_JS(void, Store, (), {
    const state = Module.whirlslapStore || (Module.whirlslapStore = {running: false, again: false});
    if (state.running) {
        // Ten calls during one copy still lead to a single further copy, which picks up whatever
        // they wrote.
        state.again = true;
        return;
    }
    const run = function() {
        state.running = true;
        FS.syncfs(false, function(error) {
            state.running = false;
            if (error) {
                console.error('whirlslap: cannot store progress in the browser (' + error + ')');
            } else {
                console.log('whirlslap: progress stored');
            }
            // Checked after a failed copy too, so a waiting request is not lost.
            if (state.again) {
                state.again = false;
                run();
            }
        });
    };
    run();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void whirlslap_storage_opened(int ok) {
    // Emptied before the call, so the callback runs once and may itself call Open() again.
    const std::function<void(bool)> ready = std::exchange(Ready(), {});
    if (ready) {
        ready(ok != 0);
    }
}

namespace BrowserStorage {

void Open(const std::string& folder, std::function<void(bool)> ready) {
    // Must be stored first: MountAndLoad reports a failed mount before it returns.
    Ready() = std::move(ready);
    MountAndLoad(folder.c_str());
}

void Persist() { Store(); }

}  // namespace BrowserStorage
