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
        // What was kept at once is at least as new as what the slower copy reached.
        try {
            const prefix = 'whirlslap:' + folder + '/';
            for (let i = 0; i < localStorage.length; ++i) {
                const key = localStorage.key(i);
                if (key.startsWith(prefix)) {
                    FS.writeFile(folder + '/' + key.slice(prefix.length), localStorage.getItem(key));
                }
            }
        } catch (e) {
            console.error('whirlslap: cannot read the local storage of the page (' + e + ')');
        }
        Module._whirlslap_storage_opened(error ? 0 : 1);
    });
});

EM_JS(int, KeepInLocalStorage, (const char* path, const char* text), {
    try {
        localStorage.setItem('whirlslap:' + UTF8ToString(path), UTF8ToString(text));
        return 1;
    } catch (e) {
        console.error('whirlslap: cannot keep the save in the local storage of the page (' + e + ')');
        return 0;
    }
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

bool KeepNow(const std::string& path, const std::string& text) {
    return KeepInLocalStorage(path.c_str(), text.c_str()) != 0;
}

}  // namespace BrowserStorage
