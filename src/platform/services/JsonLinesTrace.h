#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/EventTrace.h"
#include "platform/services/LineFile.h"

/// Writes the trace to a file, one JSON object per line, whole lines only.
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
    /// Writes the waiting lines to the file (the front end does it every frame). False once a
    /// write has failed.
    bool Flush() { return file_->Flush(); }
    /// Why the trace could not be written, or empty.
    const std::string& Fault() const { return file_->Fault(); }
    const std::filesystem::path& Path() const { return file_->Path(); }

  private:
    explicit JsonLinesTrace(std::unique_ptr<LineFile> file)
        : EventTrace(true), file_(std::move(file)) {}
    void Write(std::string_view event, std::initializer_list<TraceField> fields) override;

    std::unique_ptr<LineFile> file_;
    int64_t count_ = 0;
    std::function<void(std::string_view)> observer_;
};
