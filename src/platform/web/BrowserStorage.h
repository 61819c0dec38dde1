#pragma once

#include <functional>
#include <string>

/// The save folder in the browser's storage: a folder of the page's in-memory file system that
/// is mirrored to IndexedDB, so that saves survive closing the browser. Files are written there
/// as anywhere (write, sync, rename); Persist() copies the folder to IndexedDB, which the
/// browser does in the background.
namespace BrowserStorage {

/// Mounts `folder` and loads what the browser kept of it, then calls `ready` (later, from the
/// browser's event loop) with true, or false when the storage cannot be used (the folder then
/// lives in memory only and the page says so on its console). A file kept with KeepNow is put
/// back over the folder's copy, which may be older.
void Open(const std::string& folder, std::function<void(bool)> ready);
/// Keeps `text` as the file `path` in the page's local storage, written before this returns:
/// a save made as the page goes away survives it, where the copy to IndexedDB may not finish.
/// For small files (the preferences); false when the browser refuses it (the console says why).
bool KeepNow(const std::string& path, const std::string& text);
/// Copies the folder to the browser's storage; writes "whirlslap: progress stored" to the
/// console when it is done. Calls made while one copy runs are joined into one more.
void Persist();

}  // namespace BrowserStorage
