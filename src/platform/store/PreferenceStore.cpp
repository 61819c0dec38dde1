#include "platform/store/PreferenceStore.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "platform/core/Log.h"

namespace {

constexpr std::string_view kHeader = "# whirlslap preferences 1";

// Keys and strings are percent-encoded so that any text survives the line format.
std::string Encode(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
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

bool Decode(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        unsigned value = 0;
        const auto result = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (result.ec != std::errc{} || result.ptr != text.data() + i + 3) {
            return false;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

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

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(fallback);
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), Value{value});
    dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value{value});
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value{std::string(value)});
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

std::string PreferenceStore::Serialize() const {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out += "int " + Encode(key) + ' ' + std::to_string(*i) + '\n';
        } else if (const auto* f = std::get_if<float>(&value)) {
            char buffer[32];
            // Shortest text that reads back as the same float.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
            out += "float " + Encode(key) + ' ' + std::string(buffer, result.ptr) + '\n';
        } else {
            out += "string " + Encode(key) + ' ' + Encode(std::get<std::string>(value)) + '\n';
        }
    }
    return out;
}

bool PreferenceStore::Parse(std::string_view text, std::string& error) {
    std::map<std::string, Value, std::less<>> parsed;
    size_t lineNumber = 0;
    bool sawHeader = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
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
            if (r.ec != std::errc{} || r.ptr != last) {
                error = "line " + std::to_string(lineNumber) + ": '" + std::string(raw) +
                        "' is not an integer";
                return false;
            }
            parsed.insert_or_assign(std::move(key), Value{value});
        } else if (type == "float") {
            float value = 0.0f;
            const auto r = std::from_chars(first, last, value);
            if (r.ec != std::errc{} || r.ptr != last) {
                error = "line " + std::to_string(lineNumber) + ": '" + std::string(raw) +
                        "' is not a number";
                return false;
            }
            parsed.insert_or_assign(std::move(key), Value{value});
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
    if (!sawHeader) {
        error = "the file is empty";
        return false;
    }
    values_ = std::move(parsed);
    return true;
}

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return;  // a fresh install
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        MoveAside("it cannot be opened");
        return;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        MoveAside("it cannot be read");
        return;
    }
    std::string error;
    if (!Parse(contents.str(), error)) {
        MoveAside(error);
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
}

bool PreferenceStore::Save() {
    if (file_.empty() || !dirty_) {
        return true;
    }
    if (saveBlocked_) {
        log_->Error("not saving preferences: " + file_.string() +
                    " could not be moved aside and would be overwritten");
        return false;
    }
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    const std::string text = Serialize();
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        log_->Error("cannot write preferences to " + temporary.string());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                         std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
    const bool closed = std::fclose(out) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        log_->Error("cannot write preferences to " + temporary.string());
        return false;
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        log_->Error("cannot replace " + file_.string() + ": " + ec.message());
        return false;
    }
    dirty_ = false;
    return true;
}
