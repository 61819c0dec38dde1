/*
 * Hands a chosen level number straight to the cached, stored value.
 */
#include "core/LevelSelectObject.h"

#include "core/LevelNumberData.h"

void LevelSelectObject::SetLevelNumber(int32_t levelNumber) {
    LevelNumberData::SetLevelNumber(levelNumber);
}
