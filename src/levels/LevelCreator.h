#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/HeadType.h"
#include "levels/GameLevel.h"
#include "platform/scene/Component.h"

class Random;

/// Builds a level from its plan: the slots, then heads dealt to them in turn until the plan's
/// hit points are spent.
class LevelCreator : public Component {
  public:
    /// Places `headSlotCount` slots (at least 1) and fills them from `headTypes` (at least one
    /// kind) until at least `totalHp` hit points stand; the last head may overshoot. Writes the
    /// hit points created into `createdHp`.
    void CraeteLevel(int32_t totalHp, int32_t headSlotCount, const std::vector<HeadType>& headTypes,
                     int32_t& createdHp);

    Ref<GameLevel> gameLevel;

  private:
    /// A head of kind `type` with random hit points, dealt to the next slot as a record, its hit
    /// points added to `createdHp`; false when the kind has none.
    bool CreateHead(HeadType type, Random& random, int32_t& createdHp);
    static HeadType GetMinHeadType(const std::vector<HeadType>& headTypes);
    static std::vector<HeadType> GetHeadTypes(const std::vector<HeadType>& headTypes);

    /// HeadSpecs' (min, max) of each kind, read when a level is built.
    std::array<std::pair<int32_t, int32_t>, kHeadTypeCount> hpIntervals{};
};
