#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace {

// Parse() compares the first line with this text exactly, so changing it makes every existing file
// count as garbled and be moved aside.
constexpr std::string_view kHeader = "# whirlslap preferences 1";

std::string Reason(int error) { return std::system_category().message(error); }

/// The text form of a stored value, for warnings.
std::string Shown(float value) { return FloatText::Format(value); }

/// A float read where an integer is asked for: rounded, held inside the 32-bit range.
int32_t ToInt(float value) {
    // Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const float rounded = std::nearbyint(value);
    // The bounds are tested as floats before the cast, since casting an out-of-range float is
    // undefined. 2147483648 is 2^31, exactly representable, and the next float below it is
    // 2147483520, which fits. NaN would pass both tests, so callers must filter it out first.
    if (rounded >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

/// Writes all of `text` to `fd`, through interruptions and short writes. False with errno set.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write() may accept only part of the text; the rest is sent on the next pass.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Keys and strings are percent-encoded so that any text survives the line format.
std::string Encode(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Space and newline separate fields and lines, and '%' starts an escape, so all three must
        // be encoded. Bytes of 0x7f and above are escaped one by one. For example "a b%" becomes
        // "a%20b%25".
        if (c <= 0x20 || c == '%' || c >= 0x7f) {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out;
}

// Reverses Encode(). On failure `out` may hold the part decoded so far, so callers must not use
// it.
bool Decode(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow the '%'. In "%41" i is 0 and 0 + 2 is below the size 3, so it
        // decodes to "A"; in "%4" 2 reaches the size 2 and the text is refused.
        if (i + 2 >= text.size()) {
            return false;
        }
        unsigned value = 0;
        // from_chars stops at the first character that is not a hex digit, so the end pointer is
        // checked too: "%4G" parses one digit and is refused.
        const auto result = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (result.ec != std::errc{} || result.ptr != text.data() + i + 3) {
            return false;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

// Local time to the second, such as 20300102-030405. Two calls within one second give the same
// text, which is why MoveAside() also needs a counter.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

PreferenceStore::PreferenceStore(Log& log) : log_(&log) {}

PreferenceStore::PreferenceStore(Log& log, std::filesystem::path file)
    : log_(&log), file_(std::move(file)) {
    Load();
}

// A conversion affects only the returned value: the stored float stays a float until a setter
// replaces it. A string gives the fallback without a warning.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const int32_t* value = std::get_if<int32_t>(&it->second)) {
        return *value;
    }
    if (const float* value = std::get_if<float>(&it->second)) {
        // NaN has no nearest integer and ToInt() cannot handle it, so it is caught before the
        // conversion.
        if (std::isnan(*value)) {
            WarnOnce(key, "holds the number nan where an integer belongs; read as " +
                              std::to_string(fallback));
            return fallback;
        }
        const int32_t converted = ToInt(*value);
        WarnOnce(key, "holds the number " + Shown(*value) + " where an integer belongs; read as " +
                          std::to_string(converted));
        return converted;
    }
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const float* value = std::get_if<float>(&it->second)) {
        return *value;
    }
    if (const int32_t* value = std::get_if<int32_t>(&it->second)) {
        // A float holds integers exactly only up to 2^24, so larger ones may change: 16777217
        // reads as 16777216.
        const auto converted = static_cast<float>(*value);
        WarnOnce(key, "holds the integer " + std::to_string(*value) +
                          " where a number belongs; read as " + Shown(converted));
        return converted;
    }
    return fallback;
}

void PreferenceStore::WarnOnce(std::string_view key, const std::string& what) const {
    // insert() reports whether the key was new, so one set lookup both tests and records it. The
    // set is shared by GetInt() and GetFloat(), and it is mutable because both are const.
    if (warned_.insert(std::string(key)).second) {
        log_->Warning("preferences " + file_.string() + ": key '" + std::string(key) + "' " + what);
    }
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(fallback);
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(fallback);
}

void PreferenceStore::Put(std::string_view key, Value value) {
    // A value set again as it is changes nothing to save: the game sets its record at every
    // start, and a save to disk waits for the disk (tens of milliseconds on a busy one).
    if (const auto it = values_.find(key); it != values_.end()) {
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Put(key, Value{value}); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, Value{value}); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value{std::string(value)});
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key leaves the store clean, so it does not cause a file write.
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

void PreferenceStore::DeleteAllBut(std::span<const char* const> keep) {
    std::erase_if(values_, [&](const auto& entry) {
        return std::none_of(keep.begin(), keep.end(),
                            [&](const char* key) { return entry.first == key; });
    });
    dirty_ = true;
}

std::string PreferenceStore::Serialize() const {
    std::string out(kHeader);
    out += '\n';
    // The map iterates in key order, so the same contents give the same text whatever order they
    // were set in.
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out += "int " + Encode(key) + ' ' + std::to_string(*i) + '\n';
        } else if (const auto* f = std::get_if<float>(&value)) {
            // Shortest text that reads back as the same float.
            out += "float " + Encode(key) + ' ' + FloatText::Format(*f) + '\n';
        } else {
            // An empty string leaves nothing after the second space, and Parse() reads that back
            // as an empty value.
            out += "string " + Encode(key) + ' ' + Encode(std::get<std::string>(value)) + '\n';
        }
    }
    return out;
}

bool PreferenceStore::Parse(std::string_view text, std::string& error) {
    // Lines are collected in a separate map and moved into values_ only at the end, so an error on
    // a late line cannot leave a half-replaced store.
    std::map<std::string, Value, std::less<>> parsed;
    size_t lineNumber = 0;
    bool sawHeader = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. npos must be handled apart, because npos + 1 wraps to
        // 0 and the loop would read the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kHeader) {
                error = "line 1: not a whirlslap preferences file";
                return false;
            }
            sawHeader = true;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const size_t s1 = line.find(' ');
        // Exactly two spaces are required. In "int volume 7" s1 is 3 and s2 is 10, which leaves
        // the type "int", the key "volume" and the value "7". A missing first space carries npos
        // into s2, so one test covers both.
        const size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        if (s2 == std::string_view::npos || line.find(' ', s2 + 1) != std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + ": expected '<type> <key> <value>'";
            return false;
        }
        const std::string_view type = line.substr(0, s1);
        std::string key;
        const std::string_view raw = line.substr(s2 + 1);
        if (!Decode(line.substr(s1 + 1, s2 - s1 - 1), key) || key.empty()) {
            error = "line " + std::to_string(lineNumber) + ": bad key";
            return false;
        }
        const char* first = raw.data();
        const char* last = raw.data() + raw.size();
        if (type == "int") {
            int32_t value = 0;
            const auto r = std::from_chars(first, last, value);
            // The whole field must be consumed and fit 32 bits: "12x" and "2147483648" are both
            // refused.
            if (r.ec != std::errc{} || r.ptr != last) {
                error = "line " + std::to_string(lineNumber) + ": '" + std::string(raw) +
                        "' is not an integer";
                return false;
            }
            // When a key appears twice, the later line wins, even with another type.
            parsed.insert_or_assign(std::move(key), Value{value});
        } else if (type == "float") {
            const std::optional<float> value = FloatText::Parse(raw);
            if (!value) {
                error = "line " + std::to_string(lineNumber) + ": '" + std::string(raw) +
                        "' is not a number";
                return false;
            }
            parsed.insert_or_assign(std::move(key), Value{*value});
        } else if (type == "string") {
            std::string value;
            if (!Decode(raw, value)) {
                error = "line " + std::to_string(lineNumber) + ": bad string";
                return false;
            }
            parsed.insert_or_assign(std::move(key), Value{std::move(value)});
        } else {
            error =
                "line " + std::to_string(lineNumber) + ": unknown type '" + std::string(type) + "'";
            return false;
        }
    }
    // Reached without a header only when `text` was empty, since any other first line has either
    // matched or returned.
    if (!sawHeader) {
        error = "the file is empty";
        return false;
    }
    // dirty_ is not touched: contents that were just loaded need no saving.
    values_ = std::move(parsed);
    return true;
}

void PreferenceStore::Load() {
    RemoveStaleTemporaries();
    RegularFile::Result file = RegularFile::Read(file_, static_cast<size_t>(kMaxFileSize));
    if (file.outcome == RegularFile::Outcome::Missing) {
        return;  // a fresh install
    }
    if (file.outcome != RegularFile::Outcome::Read) {
        MoveAside(file.reason);
        return;
    }
    const std::string contents = std::move(file.contents);
    std::string error;
    if (!Parse(contents, error)) {
        MoveAside(error);
    }
}

void PreferenceStore::RemoveStaleTemporaries() {
    // A copy that ended while saving leaves its temporary behind. The data folder is locked to
    // one copy of the game, so none of them is still being written.
    const std::string prefix = file_.filename().string() + ".tmp";
    std::error_code ec;
    std::filesystem::directory_iterator it(file_.parent_path().empty() ? "." : file_.parent_path(),
                                           ec);
    // An unreadable folder or a failed step sets ec and ends the loop quietly; cleaning up is
    // optional and must not stop the load.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
            log_->Info("removed " + it->path().string() + ", left by a save that did not finish");
        }
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = file_;
    aside += ".garbled-" + Timestamp();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".garbled-" + Timestamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    values_.clear();
    if (ec) {
        saveBlocked_ = true;
        log_->Warning("preferences file " + file_.string() + " is unusable (" + reason +
                      ") and could not be moved aside (" + ec.message() +
                      "); starting from defaults and leaving the file as it is");
        return;
    }
    setAside_ = aside;
    log_->Warning("preferences file " + file_.string() + " is unusable (" + reason + "); kept as " +
                  aside.string() + "; starting from defaults");
    RemoveOldCopies();
}

void PreferenceStore::RemoveOldCopies() {
    // Each copy is as large as the file was: a save garbled at every start must not fill the
    // disk. The names sort by when they were made: "<time>" before "<time>-2" before "<time>-10".
    const std::string prefix = file_.filename().string() + ".garbled-";
    struct Copy {
        std::string stamp;
        int serial = 1;
        std::filesystem::path path;
    };
    std::vector<Copy> copies;
    std::error_code ec;
    std::filesystem::directory_iterator it(file_.parent_path().empty() ? "." : file_.parent_path(),
                                           ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        Copy copy{name.substr(prefix.size()), 1, it->path()};
        // "YYYYmmdd-HHMMSS" is 15 characters; a serial follows it after a '-'.
        if (copy.stamp.size() > 16 && copy.stamp[15] == '-') {
            copy.serial = std::atoi(copy.stamp.c_str() + 16);
            copy.stamp.resize(15);
        }
        copies.push_back(std::move(copy));
    }
    if (copies.size() <= kKeptCopies) {
        return;
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.serial > b.serial;
    });
    for (size_t i = kKeptCopies; i < copies.size(); ++i) {
        std::error_code removeError;
        if (std::filesystem::remove(copies[i].path, removeError)) {
            log_->Info("removed " + copies[i].path.string() + ", an older copy of a garbled save");
        }
    }
}

bool PreferenceStore::SaveFailed(const std::string& message, const std::string& reason) {
    log_->Error(message);
    saveFault_ = reason;
    ++saveFailures_;
    return false;
}

bool PreferenceStore::Save() {
    if (file_.empty() || !dirty_) {
        return true;
    }
    if (saveBlocked_) {
        return SaveFailed("not saving preferences: " + file_.string() +
                              " could not be moved aside and would be overwritten",
                          "the unreadable save could not be moved aside");
    }
    const std::string text = Serialize();
    std::string message;
    std::string reason;
    if (!WriteWhole(file_, text, &message, &reason)) {
        return SaveFailed(message, reason);
    }
    dirty_ = false;
    saveFault_.clear();
    if (onSaved_) {
        onSaved_(text);
    }
    return true;
}

bool PreferenceStore::KeepCopy(std::string_view label, std::filesystem::path* copy) {
    if (file_.empty()) {
        return true;  // nothing on disk to keep
    }
    const std::filesystem::path target =
        file_.string() + "." + std::string(label) + "-" + Timestamp();
    std::string message;
    std::string reason;
    if (!WriteWhole(target, Serialize(), &message, &reason)) {
        log_->Error(message);
        return false;
    }
    if (copy != nullptr) {
        *copy = target;
    }
    return true;
}

bool PreferenceStore::WriteWhole(const std::filesystem::path& target, const std::string& text,
                                 std::string* message, std::string* reason) {
    const auto failed = [&](const std::string& what, int error) {
        *message = what + ": " + Reason(error);
        *reason = Reason(error);
        return false;
    };
    // A name of its own, so nothing else can write into the file being written; named after
    // the store's file whatever the target, so a start removes it if this never finishes.
    std::string temporary = file_.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failed("cannot write preferences next to " + target.string(), errno);
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failed("cannot write preferences to " + temporary, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;  // before the clean-up can change it
        ::unlink(temporary.c_str());
        return failed("cannot replace " + target.string(), error);
    }
    // The rename lives in the folder: until the folder reaches the disk, a power cut can undo it.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        error = errno;
        if (dir >= 0) {
            ::close(dir);
        }
        return failed("saved " + target.string() + " but cannot flush its folder", error);
    }
    ::close(dir);
    return true;
}
