#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Floats as text in the shortest form that reads back as the same float, the way
/// std::to_chars writes them ("0.1", "1e+10", "-2.5"), and read back the way std::from_chars
/// reads them (the whole text, no leading space or '+'). Where the standard library has the
/// float conversions they are used; the web toolchain's lacks them, and the portable path gives
/// the same text.
namespace FloatText {

std::string Format(float value);
/// Empty when the text is not one whole number in range.
std::optional<float> Parse(std::string_view text);

/// The paths used where the float conversions are missing, kept callable so that the desktop
/// can compare them with the standard library's.
std::string FormatPortable(float value);
std::optional<float> ParsePortable(std::string_view text);

}  // namespace FloatText
