#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QueuedHead.h"
#include "core/SlapperType.h"

/// One head slot as it stood at the save: its queue in order, the first the served head.
struct ResumeSlot {
    std::vector<QueuedHead> heads;  ///< hit points left; only the served one can have been hit
    int32_t servedStartHp = 0;      ///< start hit points of heads[0] (its payout's base)

    bool operator==(const ResumeSlot&) const = default;
};

/// The level in play at the last save, beside the four saved keys, so that the level comes back
/// as it was: the upgrade levels bought (prices follow from them), the ring of slappers, every
/// slot's queue, the level's hit points and the damage dealt, and the payouts still flying.
/// After the level's last head, only the payouts are kept, for the next level's start.
struct ResumeRecord {
    int32_t level = 0;   ///< the level index it belongs to (PlayerData.levelNumber)
    std::string digest;  ///< of the tuning file it was played with
    bool inPlay = true;  ///< false: the level was complete, only `payout` is kept
    int32_t incomeRateLevel = 0;
    int32_t speedLevel = 0;
    int32_t slapperLevel = 0;
    int32_t mergeLevel = 0;
    int32_t createdHp = 0;      ///< hit points of every head made for the level
    int32_t totalProgress = 0;  ///< damage dealt so far
    float payout = 0.0f;        ///< money of payouts in flight, credited once at the next start
    std::vector<SlapperType> ring;  ///< in ring order; a merge in flight as its result
    std::vector<ResumeSlot> slots;

    bool operator==(const ResumeRecord&) const = default;

    /// Most slots and slappers a record may hold.
    static constexpr int32_t maxSlots = 12;
    static constexpr int32_t maxRing = 8;

    /// The record's text, as kept in the preference store.
    std::string ToText() const;
    /// Reads `text` strictly: every field present, in order, in range, and consistent (the hit
    /// points left and the damage dealt add up to the level's). Empty, with `error` saying what
    /// and where, on any fault.
    static std::optional<ResumeRecord> FromText(std::string_view text, std::string& error);
    /// Hit points of every head not yet burst.
    int64_t HpLeft() const;
    size_t HeadsLeft() const;
};
