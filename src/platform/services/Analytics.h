#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Log;

/// The publisher's analytics kit: two calls per level, each naming the level as decimal text.
class AnalyticsKit {
  public:
    virtual ~AnalyticsKit() = default;
    virtual void LevelStarted(std::string_view level) = 0;
    virtual void LevelFinished(bool completed, int32_t score, std::string_view level) = 0;
};

/// Appends one JSON object per line to a file (the desktop stand-in for the kit).
class JsonLinesAnalytics final : public AnalyticsKit {
  public:
    JsonLinesAnalytics(std::filesystem::path file, Log& log);
    void LevelStarted(std::string_view level) override;
    void LevelFinished(bool completed, int32_t score, std::string_view level) override;

  private:
    void Append(const std::string& line);
    std::filesystem::path file_;
    Log* log_;
    bool reported_ = false;
};

/// Keeps every call, for tests.
class RecordingAnalytics final : public AnalyticsKit {
  public:
    struct Call {
        enum class Kind { Started, Finished } kind;
        std::string level;
        bool completed = false;
        int32_t score = 0;
    };
    void LevelStarted(std::string_view level) override {
        calls.push_back({Call::Kind::Started, std::string(level)});
    }
    void LevelFinished(bool completed, int32_t score, std::string_view level) override {
        calls.push_back({Call::Kind::Finished, std::string(level), completed, score});
    }
    std::vector<Call> calls;
};
