#include "platform/services/JsonLinesTrace.h"

std::unique_ptr<JsonLinesTrace> JsonLinesTrace::Open(const std::filesystem::path& file,
                                                     std::string* error) {
    std::string why;
    std::unique_ptr<LineFile> out = LineFile::Open(file, &why);
    if (!out) {
        *error = "cannot write the trace " + file.string() + ": " + why;
        return nullptr;
    }
    return std::unique_ptr<JsonLinesTrace>(new JsonLinesTrace(std::move(out)));
}

JsonLinesTrace::~JsonLinesTrace() = default;

void JsonLinesTrace::Write(std::string_view event, std::initializer_list<TraceField> fields) {
    file_->Append(TraceLine(Frame(), Time(), event, fields));
    ++count_;
    if (observer_) {
        observer_(event);
    }
}
