#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class Log;

/// The key-value preference store: integer, float and string keys kept in a text file.
/// Writes change memory only; Save() writes a temporary file of its own, flushes it, renames it
/// over the old one and flushes the folder, so a crash or a power cut leaves the old or the new
/// file, never a torn one. Only a regular file of at most kMaxFileSize bytes is read; anything
/// else, or a garbled file, is moved aside to "<name>.garbled-<time>", reported once, and the
/// store starts empty. The store assumes its folder is used by one process (DataFolderLock).
class PreferenceStore {
  public:
    /// A store that lives in memory only (tests, runs without a data folder).
    explicit PreferenceStore(Log& log);
    /// A store backed by `file`, read now.
    PreferenceStore(Log& log, std::filesystem::path file);

    /// A larger file is not a preferences file the game wrote.
    static constexpr long kMaxFileSize = 1024L * 1024L;
    /// Garbled files kept aside, the newest; older ones are removed.
    static constexpr size_t kKeptCopies = 3;

    /// The stored integer, or `fallback` when the key is absent or holds a string. A float is
    /// rounded to the nearest integer in range (NaN reads as `fallback`), with a warning.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    /// The stored float; an integer is converted, with a warning.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Deletes every key but those in `keep`, which stay as they are, of whatever type.
    void DeleteAllBut(std::span<const char* const> keep);

    /// Writes the file if anything changed since the last save. False (and a logged error) when
    /// it could not be written; the previous file is then untouched.
    [[nodiscard]] bool Save();
    /// Why the latest save that wrote failed, or empty when it succeeded (or none was needed).
    /// What is unsaved stays in memory and the next Save tries again.
    const std::string& SaveFault() const { return saveFault_; }
    /// Saves that failed so far: a change tells a watcher that another one did.
    int64_t SaveFailures() const { return saveFailures_; }

    /// Writes the store as it stands to "<file>.<label>-<time>" beside its file, as safely as
    /// Save() writes the file itself (a copy kept before something drastic). True, with `copy`
    /// set, when written; true and nothing written for a store in memory only.
    [[nodiscard]] bool KeepCopy(std::string_view label, std::filesystem::path* copy = nullptr);

    /// Called with the file's new text after every save that wrote it (the page also keeps it
    /// where the browser writes at once). Null for none.
    void SetOnSaved(std::function<void(const std::string& text)> onSaved) {
        onSaved_ = std::move(onSaved);
    }

    const std::filesystem::path& File() const { return file_; }
    /// Where a garbled file was moved, if this run found one.
    const std::filesystem::path& SetAside() const { return setAside_; }

    /// Text form of the store, as written to the file.
    std::string Serialize() const;
    /// Replaces the contents with those of `text`; on failure leaves them alone and says why.
    [[nodiscard]] bool Parse(std::string_view text, std::string& error);

  private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();
    void Put(std::string_view key, Value value);
    /// `text` into `target` (beside the file) through a temporary file, flushed, renamed over
    /// it, the folder flushed. False, with what failed and its reason, when it could not;
    /// `target` is then untouched.
    bool WriteWhole(const std::filesystem::path& target, const std::string& text,
                    std::string* message, std::string* reason);
    void RemoveStaleTemporaries();
    void MoveAside(const std::string& reason);
    void RemoveOldCopies();
    /// A warning about `key`, once per key for the life of the store.
    void WarnOnce(std::string_view key, const std::string& what) const;

    Log* log_;
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> warned_;
    /// Records a failed save: logs `message` and keeps `reason` for the player.
    bool SaveFailed(const std::string& message, const std::string& reason);

    std::string saveFault_;
    int64_t saveFailures_ = 0;
    bool dirty_ = false;
    std::function<void(const std::string&)> onSaved_;
    /// Set when a bad file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};
