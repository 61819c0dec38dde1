/*
 * Turns slapper and head kinds into fixed text, using the enum value as an index; each table must
 * therefore keep the order of its enum.
 */
#pragma once

#include <cstdint>

#include "core/HeadType.h"
#include "core/SlapperType.h"

/// Names of the game's kinds as the event trace writes them.
namespace TraceNames {

inline const char* Of(SlapperType type) {
    constexpr const char* kNames[] = {"Hand", "Kick",   "Kick2",        "Pan",
                                      "Bat",  "Shovel", "SledgeHammer", "None"};
    const auto index = static_cast<int32_t>(type);
    // The 8 is the table's length and has to grow with it.
    return index >= 0 && index < 8 ? kNames[index] : "None";
}

inline const char* Of(HeadType type) {
    constexpr const char* kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kHeadTypeCount ? kNames[index] : "?";
}

}  // namespace TraceNames
