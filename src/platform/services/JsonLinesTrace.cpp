/*
 * Writes each event as one line of JSON through a buffered C stream, which the object owns from
 * Open() until its destructor closes it.
 */
#include "platform/services/JsonLinesTrace.h"

#include <cerrno>
#include <cstring>

std::unique_ptr<JsonLinesTrace> JsonLinesTrace::Open(const std::filesystem::path& file,
                                                     std::string* error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        *error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<JsonLinesTrace>(new JsonLinesTrace(out));
}

JsonLinesTrace::~JsonLinesTrace() { std::fclose(out_); }

void JsonLinesTrace::Write(std::string_view event, std::initializer_list<TraceField> fields) {
    const std::string line = TraceLine(Frame(), Time(), event, fields);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    ++count_;
    // The observer runs after the line is written and counted, so Count() already includes this
    // event.
    if (observer_) {
        observer_(event);
    }
}

void JsonLinesTrace::Flush() { std::fflush(out_); }
