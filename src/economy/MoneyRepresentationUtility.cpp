/*
 * Turns an amount into short text, choosing the suffix by size and dividing before formatting. The
 * float form goes through FormatPattern, which rounds on decimal digits held as text; the integer
 * form needs only integer division.
 */
#include "economy/MoneyRepresentationUtility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/NumberCulture.h"

namespace {

// Adds one to the decimal number in `digits` (carrying leftwards, growing if needed).
void Increment(std::string& digits) {
    // The test comes before the decrement because size_t cannot go below 0. For 199 the two nines
    // turn to 0 and the 1 becomes 2, giving 200.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was 9: 99 has become 00 and now grows to 100.
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string MoneyRepresentationUtility::FormatPattern(float value, int32_t decimals) {
    const NumberCulture& culture = CurrentNumberCulture();
    if (std::isnan(value)) {
        return culture.notANumber;
    }
    if (std::isinf(value)) {
        return value > 0.0f ? culture.positiveInfinity : culture.negativeInfinity;
    }
    // Seven significant digits, as the exact binary value rounds to them: "d.dddddde+XX".
    char buffer[32];
    // The absolute value keeps a sign out of the buffer, so the first digit is at offset 0, the
    // other six at 2 to 7 and the exponent's sign at 9.
    std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(static_cast<double>(value)));
    std::string significant;
    significant += buffer[0];
    significant.append(buffer + 2, 6);
    const int exponent = std::atoi(buffer + 9);
    const int integerDigits = exponent + 1;  // digits before the decimal point (may be <= 0)
    // 1234.56 has the digits 1234560 and exponent 3, so one decimal keeps 5 digits: 12345, raised
    // to 12346 by the following 6, and shown as 1234.6.
    const int kept = integerDigits + decimals;

    // The kept digits as an integer in units of 10^-decimals, rounded half away from zero.
    std::string units;
    if (kept > 0) {
        for (int i = 0; i < kept; ++i) {
            // Places past the seventh digit become zeros, so 12345678 shows as 12345680.
            units += i < 7 ? significant[static_cast<size_t>(i)] : '0';
        }
        if (kept < 7 && significant[static_cast<size_t>(kept)] >= '5') {
            Increment(units);
        }
    } else {
        // At kept 0 the first digit lies just past the last place shown: with one decimal, 0.05
        // rounds to 1 unit and 0.04 to none.
        units = kept == 0 && significant[0] >= '5' ? "1" : "0";
    }
    // Leaves at least one digit before the point: with one decimal, 1 becomes 01 and reads as 0.1.
    while (units.size() < static_cast<size_t>(decimals) + 1) {
        units.insert(units.begin(), '0');
    }
    const size_t integerLength = units.size() - static_cast<size_t>(decimals);
    std::string text = units.substr(0, integerLength);
    if (const size_t lead = text.find_first_not_of('0'); lead == std::string::npos) {
        text = "0";
    } else {
        text.erase(0, lead);
    }
    if (decimals > 0) {
        text += culture.decimalSeparator + units.substr(integerLength);
    }
    const bool negative = value < 0.0f;
    return negative ? culture.negativeSign + text : text;
}

std::string MoneyRepresentationUtility::ToMoneyRepresentation(float value, bool upperCase) {
    if (value >= static_cast<float>(billion)) {
        return FormatPattern(value / static_cast<float>(billion), 0) + (upperCase ? "B" : "b");
    }
    // 1500000 shows as 2M here, but as 1M in the integer form.
    if (value >= static_cast<float>(million)) {
        return FormatPattern(value / static_cast<float>(million), 0) + (upperCase ? "M" : "m");
    }
    if (value >= static_cast<float>(thousand)) {
        // For 12345 this is 123.45, which splits into whole 12 and tenths 3, giving 12.3K.
        const float hundreds = value / 100.0f;
        const float whole = std::floor(hundreds / 10.0f);
        const float tenths = std::floor(std::fmod(hundreds, 10.0f));
        // The K form's point is always a full stop, whatever the culture.
        return FormatPattern(whole, 0) + "." + FormatPattern(tenths, 0) + (upperCase ? "K" : "k");
    }
    // Negative amounts of any size also end here, without a suffix. 5 shows as 5, and 5.25 as 5.3.
    const bool whole = std::nearbyint(value) == value;
    return FormatPattern(value, whole ? 0 : 1);
}

std::string MoneyRepresentationUtility::ToMoneyRepresentation(int32_t value, bool upperCase) {
    if (value >= billion) {
        return std::to_string(value / billion) + (upperCase ? "B" : "b");
    }
    if (value >= million) {
        return std::to_string(value / million) + (upperCase ? "M" : "m");
    }
    if (value >= thousand) {
        return std::to_string(value / thousand) + "." + std::to_string((value / 100) % 10) +
               (upperCase ? "K" : "k");
    }
    return std::to_string(value);
}
