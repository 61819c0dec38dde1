/*
 * Derives each head kind's hit-point range from a table of maxima and draws random hit points from
 * it.
 */
#include "levels/HeadSpecs.h"

std::pair<int32_t, int32_t> HeadSpecs::GetHpInterval(HeadType headType) const {
    const int32_t maxima[kHeadTypeCount] = {
        headTypeAMaxHp, headTypeBMaxHp, headTypeCMaxHp, headTypeDMaxHp,
        headTypeEMaxHp, headTypeFMaxHp, headTypeGMaxHp, headTypeHMaxHp,
        headTypeIMaxHp, headTypeJMaxHp, headTypeKMaxHp,
    };
    const auto kind = static_cast<int32_t>(headType);
    if (kind < 0 || kind >= kHeadTypeCount) {
        return {60, 100};
    }
    // With the default maxima, kind 1 gets (70, 150) and kind 0 gets (25, 70).
    return {kind == 0 ? 25 : maxima[kind - 1], maxima[kind]};
}

int32_t HeadSpecs::GetRandomHP(HeadType headType) const {
    const auto [min, max] = GetHpInterval(headType);
    return GetEngine().GetRandom().Range(min, max);
}
