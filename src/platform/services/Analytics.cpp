/*
 * Appends one JSON line per level event, stamped with wall-clock time. The file is opened and
 * closed for each event, so a failed open loses only that event.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {

int64_t UnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(&log) {}

void JsonLinesAnalytics::LevelStarted(std::string_view level) {
    nlohmann::ordered_json line;
    line["event"] = "level_started";
    line["level"] = level;
    line["time_ms"] = UnixMillis();
    // An indent of -1 keeps the object on one line, and invalid UTF-8 in the level is replaced
    // instead of making dump throw.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::LevelFinished(bool completed, int32_t score, std::string_view level) {
    nlohmann::ordered_json line;
    line["event"] = "level_finished";
    line["completed"] = completed;
    line["score"] = score;
    line["level"] = level;
    line["time_ms"] = UnixMillis();
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::Append(const std::string& line) {
    // Append mode keeps earlier lines and creates a missing file, but not a missing folder.
    std::FILE* out = std::fopen(file_.c_str(), "ab");
    if (out == nullptr) {
        // Later events still try to open the file, so writing resumes silently once it can be
        // opened.
        if (!reported_) {
            reported_ = true;  // one report is enough; the game goes on without analytics
            log_->Warning("cannot append analytics to " + file_.string());
        }
        return;
    }
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
}
