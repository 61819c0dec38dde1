#include "app/LevelReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/MoneyRepresentationUtility.h"

std::string LevelReport::Observe(int32_t levelNumber, float money, double seconds) {
    std::string lines;
    if (level_) {
        const auto whole = static_cast<int64_t>(std::floor(std::max(seconds, 0.0)));
        char clock[48];
        std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(whole / 60),
                      static_cast<long long>(whole % 60));
        // A level is finished when the saved level number moves past it (one frame can only
        // finish one, but a replay's start can jump further).
        for (int32_t finished = *level_; finished < levelNumber; ++finished) {
            lines += "level " + std::to_string(finished + 1) + " complete at " + clock +
                     " of play, money " +
                     MoneyRepresentationUtility::ToMoneyRepresentation(money, true) + "\n";
        }
    }
    level_ = levelNumber;
    return lines;
}
