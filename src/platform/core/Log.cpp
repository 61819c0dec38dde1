#include "platform/core/Log.h"

namespace {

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
    entries_.push_back({level, std::string(text)});
    if (level >= echoLevel_) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (file_ != nullptr) {
        std::fprintf(file_, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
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
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}
