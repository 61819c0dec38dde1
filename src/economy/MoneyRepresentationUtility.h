#pragma once

#include <cstdint>
#include <string>

/// The short money text shown everywhere (12.3K, 4M, 2B).
struct MoneyRepresentationUtility {
    static constexpr int32_t thousand = 1000;
    static constexpr int32_t million = 1000000;
    static constexpr int32_t billion = 1000000000;

    /// K truncates to tenths; M and B round to whole numbers; below 1000 a whole number shows no
    /// decimals and anything else one decimal.
    static std::string ToMoneyRepresentation(float value, bool upperCase);
    /// The integer form (prices): truncates in every row.
    static std::string ToMoneyRepresentation(int32_t value, bool upperCase);

    /// `value` in the pattern "0" (decimals 0) or "0.0" (decimals 1): first reduced to 7
    /// significant digits, then rounded half away from zero, in the current number culture.
    static std::string FormatPattern(float value, int32_t decimals);
};
