#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/EventTrace.h"

/// Writes the trace to a file, one JSON object per line.
class JsonLinesTrace final : public EventTrace {
  public:
    /// Null, with `error` saying why, when the file cannot be created.
    static std::unique_ptr<JsonLinesTrace> Open(const std::filesystem::path& file,
                                                std::string* error);
    ~JsonLinesTrace() override;
    JsonLinesTrace(const JsonLinesTrace&) = delete;
    JsonLinesTrace& operator=(const JsonLinesTrace&) = delete;

    /// Events written so far.
    int64_t Count() const { return count_; }
    /// Told the name of every event after it is written (a tool watching the run).
    void SetObserver(std::function<void(std::string_view event)> observer) {
        observer_ = std::move(observer);
    }
    /// Writes what is buffered to the file.
    void Flush();

  private:
    explicit JsonLinesTrace(std::FILE* out) : EventTrace(true), out_(out) {}
    void Write(std::string_view event, std::initializer_list<TraceField> fields) override;

    std::FILE* out_;
    int64_t count_ = 0;
    std::function<void(std::string_view)> observer_;
};
