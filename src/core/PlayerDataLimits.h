#pragma once

#include <cstdint>
#include <string_view>

class Log;

/// What a stored record may hold. A value the game never writes (a hand-edited or damaged file)
/// is brought back to the nearest value it could have written, with a warning in the log naming
/// the key and the value; the rest of the record is kept. The sound switch is kept as it is:
/// every stored value has a meaning there.
struct PlayerDataLimits {
    /// Highest level number and income-rate level read back. Past the geometric part a level's
    /// total hit points are level × 1000 + 50000 in 32-bit integers: at this level that is
    /// 1000050000, so more than a million further levels (and a head's hit points on top of the
    /// total) still fit below 2^31, as do the income-rate formulas at this many purchases.
    static constexpr int32_t kMaxLevel = 1000000;

    /// `value` held to [0, kMaxLevel].
    static int32_t Level(std::string_view key, int32_t value, Log& log);
    /// NaN and negative money (negative infinity too) read as 0, positive infinity as the
    /// largest finite float.
    static float Money(std::string_view key, float value, Log& log);
};
