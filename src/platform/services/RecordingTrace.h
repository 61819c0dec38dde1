#pragma once

#include <string>
#include <vector>

#include "platform/services/EventTrace.h"

/// Keeps every event's JSON line in memory, for tests.
class RecordingTrace final : public EventTrace {
  public:
    RecordingTrace() : EventTrace(true) {}
    std::vector<std::string> lines;

  private:
    void Write(std::string_view event, std::initializer_list<TraceField> fields) override {
        lines.push_back(TraceLine(Frame(), Time(), event, fields));
    }
};
