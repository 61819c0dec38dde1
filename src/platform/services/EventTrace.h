#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct FrameClock;

/// One value of a traced event: a flag, a whole number, a number or a text.
struct TraceValue {
    enum class Kind { Bool, Int, Number, Text } kind;
    bool flag = false;
    int64_t whole = 0;
    double number = 0.0;
    std::string_view text;

    TraceValue(bool value) : kind(Kind::Bool), flag(value) {}
    TraceValue(int32_t value) : kind(Kind::Int), whole(value) {}
    TraceValue(int64_t value) : kind(Kind::Int), whole(value) {}
    TraceValue(uint32_t value) : kind(Kind::Int), whole(value) {}
    TraceValue(uint64_t value) : kind(Kind::Int), whole(static_cast<int64_t>(value)) {}
    /// Widened exactly: reading the number back as a float gives the same float.
    TraceValue(float value) : kind(Kind::Number), number(value) {}
    TraceValue(double value) : kind(Kind::Number), number(value) {}
    TraceValue(const char* value) : kind(Kind::Text), text(value) {}
    TraceValue(std::string_view value) : kind(Kind::Text), text(value) {}
    TraceValue(const std::string& value) : kind(Kind::Text), text(value) {}
};

struct TraceField {
    std::string_view name;
    TraceValue value;
};

/// The game's event trace: what happened in play (slaps, payouts, purchases, levels), each
/// stamped with the frame and the game time. Game code calls Record at the moment a thing
/// happens; writers decide where it goes. Without a writer the engine's trace is off, and
/// Record costs one test.
class EventTrace {
  public:
    virtual ~EventTrace() = default;

    /// Stamps are read from `clock` (the engine's; it outlives the trace).
    void AttachClock(const FrameClock* clock) { clock_ = clock; }
    bool Enabled() const { return enabled_; }

    /// One event named `event` with its fields, in the order given.
    void Record(std::string_view event, std::initializer_list<TraceField> fields) {
        if (enabled_) {
            Write(event, fields);
        }
    }

  protected:
    explicit EventTrace(bool enabled) : enabled_(enabled) {}
    /// Frame number and game time (scaled seconds since the engine started) of the event.
    uint64_t Frame() const;
    double Time() const;
    virtual void Write(std::string_view event, std::initializer_list<TraceField> fields) = 0;

  private:
    const FrameClock* clock_ = nullptr;
    bool enabled_;
};

/// The trace of a run that asked for none.
class NoTrace final : public EventTrace {
  public:
    NoTrace() : EventTrace(false) {}

  private:
    void Write(std::string_view, std::initializer_list<TraceField>) override {}
};

/// The JSON text of one event, as every writer lays it out: frame, time, event, then the fields.
std::string TraceLine(uint64_t frame, double time, std::string_view event,
                      std::initializer_list<TraceField> fields);
