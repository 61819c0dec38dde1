#include "platform/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#define WS_FLOAT_CHARCONV 1
#endif

namespace FloatText {

namespace {

/// The fixed form of `digits` (no point, no sign) times ten to `exponent - (digits - 1)`. A
/// whole number is written with all its exact digits, as the standard library does: as long as
/// the shortest digits padded with zeros, and the value itself.
std::string Fixed(const std::string& digits, int exponent, float magnitude) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent + 1 >= count) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
        return buffer;
    }
    const size_t point = static_cast<size_t>(exponent) + 1;
    return digits.substr(0, point) + '.' + digits.substr(point);
}

/// The scientific form as printf writes it: at least two exponent digits.
std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
}

}  // namespace

std::string FormatPortable(float value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0.0f) {
        return sign + "0";
    }
    // The fewest significant digits that read back as the same float; printf rounds the exact
    // value correctly, so the first precision that round-trips gives the nearest such digits.
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1,
                      static_cast<double>(std::fabs(value)));
        if (std::strtof(buffer, nullptr) == std::fabs(value)) {
            break;
        }
    }
    const std::string text(buffer);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    if (digits.size() > 1) {
        digits.erase(1, 1);  // the point
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    const std::string fixed = Fixed(digits, exponent, std::fabs(value));
    const std::string scientific = Scientific(digits, exponent);
    // The shorter of the two, the fixed one on a tie.
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::optional<float> ParsePortable(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n') {
        return std::nullopt;
    }
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return std::nullopt;  // hexadecimal needs asking for
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // A range error is also reported for a subnormal result, which is a value like any other.
    const bool outOfRange = errno == ERANGE && (std::isinf(value) || value == 0.0f);
    if (end != copy.c_str() + copy.size() || end == copy.c_str() || outOfRange) {
        return std::nullopt;
    }
    return value;
}

#ifdef WS_FLOAT_CHARCONV

std::string Format(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> Parse(std::string_view text) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

#else

std::string Format(float value) { return FormatPortable(value); }
std::optional<float> Parse(std::string_view text) { return ParsePortable(text); }

#endif

}  // namespace FloatText
