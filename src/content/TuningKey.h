#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

/// One value of a tuning file as the strict reader took it: where it is, what it may be and
/// what it is. The tuning overlay lists these to show and edit every number.
struct TuningKey {
    enum class Kind { Float, Int, Choice, Color, Vector, Size, IntList, ColorList, ChoiceList };

    std::string path;  ///< as the writer takes it: "heads.A.maxHp", "levels.level[0].totalHP"
    Kind kind = Kind::Float;
    double min = 0.0;  ///< the reader's range (Float, Int, Vector, Size and IntList entries)
    double max = 0.0;
    std::vector<std::string> names;  ///< what a Choice (or each ChoiceList entry) may be
    uint32_t line = 0;               ///< of the value, from 1
    double number = 0.0;             ///< a Float's or an Int's value, a Choice's index
    Color color{1.0f};               ///< a Color's value
    Vector3 vector{0.0f};            ///< a Vector's value; a Size's in x and y
    std::string text;                ///< the value as the file would spell it
    std::string comment;             ///< what the file says about it (filled in by the reader)
};
