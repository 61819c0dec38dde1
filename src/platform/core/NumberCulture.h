#pragma once

#include <string>

/// How numbers are written for the player. The one place where the culture is chosen: the
/// desktop build always uses the invariant culture, so texts do not change with the locale.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";
    std::string notANumber = "NaN";
};

const NumberCulture& CurrentNumberCulture();
