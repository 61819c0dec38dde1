#include "platform/core/Log.h"

namespace {

/// One line of output: control bytes (a carriage return or a NUL read from a bad file) would
/// garble the terminal or cut the message, so they are written as escapes.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
        // characters; they are copied as they are.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case 0:
                out += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\x";
                    // The high four bits give the first digit and the low four the second: byte
                    // 0x1b is written as \x1b.
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

Log::Log() = default;

Log::~Log() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void Log::Write(LogLevel level, std::string_view text) {
    if (entries_.size() >= kKeptEntries) {
        entries_.pop_front();
    }
    entries_.push_back({level, std::string(text)});
    const bool toFile = file_ != nullptr && level >= fileLevel_;
    if (level < echoLevel_ && !toFile) {
        return;
    }
    const std::string line = std::string("[") + LevelName(level) + "] " + Printable(text) + "\n";
    if (level >= echoLevel_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (toFile) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fflush(file_);
    }
}

std::vector<std::string> Log::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const Entry& entry : entries_) {
        if (entry.level == level) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

bool Log::Contains(LogLevel level, std::string_view text) const {
    for (const Entry& entry : entries_) {
        if (entry.level == level && entry.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool Log::AttachFile(const std::string& path) {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    // If this fails, file_ is null and the earlier file is already closed, so later entries go
    // only to memory and stderr.
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}
