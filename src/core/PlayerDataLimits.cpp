/*
 * Holds stored numbers to the range the game can have written and logs a warning for each value it
 * had to replace.
 */
#include "core/PlayerDataLimits.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/FloatText.h"
#include "platform/core/Log.h"

namespace {

std::string Shown(float value) { return FloatText::Format(value); }

void Warn(Log& log, std::string_view key, const std::string& stored, const std::string& read) {
    log.Warning("saved '" + std::string(key) + "' is " + stored +
                ", which the game never writes; read as " + read);
}

}  // namespace

int32_t PlayerDataLimits::Level(std::string_view key, int32_t value, Log& log) {
    // For example, -5 becomes 0 and 1000001 becomes 1000000.
    const int32_t held = value < 0 ? 0 : (value > kMaxLevel ? kMaxLevel : value);
    if (held != value) {
        Warn(log, key, std::to_string(value), std::to_string(held));
    }
    return held;
}

float PlayerDataLimits::Money(std::string_view key, float value, Log& log) {
    float held = value;
    // NaN fails every comparison, so it needs its own test, while negative infinity is caught by
    // the less-than.
    if (std::isnan(value) || value < 0.0f) {
        held = 0.0f;
    } else if (std::isinf(value)) {
        held = std::numeric_limits<float>::max();
    } else {
        // Leaves at once, so the warning below runs only for a replaced value.
        return value;
    }
    Warn(log, key, Shown(value), Shown(held));
    return held;
}
