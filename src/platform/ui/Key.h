#pragma once

#include <cstdint>

/// The keys the game answers. The window maps its keyboard to these; everything else is
/// ignored.
enum class Key : int32_t {
    Space,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    M,
    Return,
    P,
    Escape,
    F11,
};
