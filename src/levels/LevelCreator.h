#pragma once

#include <cstdint>
#include <vector>

#include "core/HeadType.h"
#include "levels/GameLevel.h"
#include "platform/scene/Component.h"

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
    bool CreateHead(HeadType type, int32_t& createdHp);
    static HeadType GetMinHeadType(const std::vector<HeadType>& headTypes);
    static std::vector<HeadType> GetHeadTypes(const std::vector<HeadType>& headTypes);
};
