#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
                    out += buffer;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

namespace {

std::string UnixMillis() {
    using namespace std::chrono;
    return std::to_string(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(&log) {}

void JsonLinesAnalytics::LevelStarted(std::string_view level) {
    Append(R"({"event":"level_started","level":)" + JsonQuote(level) + R"(,"time_ms":)" +
           UnixMillis() + "}");
}

void JsonLinesAnalytics::LevelFinished(bool completed, int32_t score, std::string_view level) {
    Append(R"({"event":"level_finished","completed":)" + std::string(completed ? "true" : "false") +
           R"(,"score":)" + std::to_string(score) + R"(,"level":)" + JsonQuote(level) +
           R"(,"time_ms":)" + UnixMillis() + "}");
}

void JsonLinesAnalytics::Append(const std::string& line) {
    std::FILE* out = std::fopen(file_.c_str(), "ab");
    if (out == nullptr) {
        if (!reported_) {
            reported_ = true;  // one report is enough; the game goes on without analytics
            log_->Warning("cannot append analytics to " + file_.string());
        }
        return;
    }
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
}
