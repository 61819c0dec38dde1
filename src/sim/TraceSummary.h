#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

/// The four upgrade buttons as the trace names them, in the panel's order.
inline constexpr std::array<const char*, 4> kPurchaseKinds = {"income", "speed", "slapper",
                                                              "merge"};

/// One level of one seed, as read from its trace.
struct LevelRow {
    int32_t level = 0;       ///< counted from 1, as the player sees it
    bool finished = false;   ///< false: the run stopped before the level was complete
    double startTime = 0.0;  ///< game seconds since the run started
    double seconds = 0.0;    ///< game seconds from start to completion (or to the stop)
    int64_t slaps = 0;
    std::array<int64_t, 4> purchases{};  ///< by kind, in the order of kPurchaseKinds
    double firstPurchase = -1.0;         ///< game seconds into the level; -1: none
    double moneyStart = 0.0;
    double moneyEnd = 0.0;          ///< at completion (payouts still flying arrive in the next row)
    std::string heads;              ///< the level's head kinds, e.g. "A A B"
    int32_t incomeLevelEnd = 0;     ///< the income upgrade's level at the end (it carries over)
    std::vector<std::string> made;  ///< slapper types made by merges, in order, e.g. "Kick"
};

struct PurchasePoint {
    double time = 0.0;
    int32_t kind = 0;  ///< index into kPurchaseKinds
    int64_t price = 0;
};

/// Everything the report takes from one seed's trace.
struct RunSummary {
    uint32_t seed = 0;
    std::vector<LevelRow> levels;
    std::vector<std::pair<double, double>> money;  ///< (game seconds, money) after each change
    std::vector<PurchasePoint> purchases;
    double gameSeconds = 0.0;  ///< game time of the last event
};

/// Reads a trace written by the game. False, with `error` naming the file and line, when it
/// is not one.
bool ReadTrace(const std::filesystem::path& file, RunSummary* run, std::string* error);
