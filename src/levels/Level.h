#pragma once

#include <cstdint>
#include <vector>

#include "core/HeadType.h"

/// One level's plan: a hand-made record, or one generated for a level past the list. A zero
/// total, a zero slot count or an empty kind list is a gap that Prepare fills.
class Level {
  public:
    /// Fills the gaps for level index `lvl` and marks the record initialized.
    void Prepare(int32_t startHP, float rate, int32_t lvl);
    /// The kinds whose doubled maximum is below totalHP, in ascending order.
    std::vector<HeadType> GetAvailableHeadTypes() const;
    void GetLevelData(int32_t& outTotalHP, int32_t& outSlotCount,
                      std::vector<HeadType>& outHeadTypes) const;

    int32_t totalHP = 0;
    int32_t slotCount = 0;
    std::vector<HeadType> headTypes;
    bool initialized = false;
};
