#include "platform/services/EventTrace.h"

#include <nlohmann/json.hpp>

#include "platform/core/FrameClock.h"

uint64_t EventTrace::Frame() const { return clock_ != nullptr ? clock_->frameCount : 0; }

double EventTrace::Time() const { return clock_ != nullptr ? clock_->time : 0.0; }

std::string TraceLine(uint64_t frame, double time, std::string_view event,
                      std::initializer_list<TraceField> fields) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["time"] = time;
    line["event"] = event;
    for (const TraceField& field : fields) {
        // A name already present reuses its slot: a field called "time" would overwrite the stamp,
        // and of two equal names the later value wins.
        auto& slot = line[std::string(field.name)];
        switch (field.value.kind) {
            case TraceValue::Kind::Bool:
                slot = field.value.flag;
                break;
            case TraceValue::Kind::Int:
                slot = field.value.whole;
                break;
            case TraceValue::Kind::Number:
                // JSON has no infinity or NaN, so dump writes such a number as null.
                slot = field.value.number;
                break;
            case TraceValue::Kind::Text:
                slot = field.value.text;
                break;
        }
    }
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
