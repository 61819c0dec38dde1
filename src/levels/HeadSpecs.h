#pragma once

#include <cstdint>
#include <utility>

#include "core/HeadType.h"
#include "platform/scene/SceneSingleton.h"

/// The top of each head kind's hit-point range; a kind's range starts at the previous kind's top
/// (25 for A).
class HeadSpecs : public SceneLocalSingleton<HeadSpecs> {
  public:
    /// (min, max) of a kind; (60, 100) for a value outside the kinds.
    std::pair<int32_t, int32_t> GetHpInterval(HeadType headType) const;
    /// min <= hp < max, drawn from the game's random source.
    int32_t GetRandomHP(HeadType headType) const;

    int32_t headTypeAMaxHp = 70;
    int32_t headTypeBMaxHp = 150;
    int32_t headTypeCMaxHp = 250;
    int32_t headTypeDMaxHp = 350;
    int32_t headTypeEMaxHp = 450;
    int32_t headTypeFMaxHp = 600;
    int32_t headTypeGMaxHp = 700;
    int32_t headTypeHMaxHp = 800;
    int32_t headTypeIMaxHp = 900;
    int32_t headTypeJMaxHp = 1000;
    int32_t headTypeKMaxHp = 1500;
};
