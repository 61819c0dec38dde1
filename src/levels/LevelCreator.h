#pragma once

#include <cstdint>
#include <vector>

#include "core/HeadType.h"
#include "levels/GameLevel.h"
#include "platform/scene/Component.h"

class Head;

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
    /// A new head of kind `type` with random hit points, dealt to the next slot; nullptr when
    /// the kind has no template.
    Head* CreateHead(HeadType type);
    static HeadType GetMinHeadType(const std::vector<HeadType>& headTypes);
    static std::vector<HeadType> GetHeadTypes(const std::vector<HeadType>& headTypes);
};
