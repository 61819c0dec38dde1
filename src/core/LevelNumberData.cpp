#include "core/LevelNumberData.h"

#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

int32_t LevelNumberData::LevelNumber() {
    if (!levelNumber) {
        Engine* engine = Engine::Current();
        levelNumber = engine != nullptr ? engine->Store().GetInt(levelNumberKey, 0) : 0;
    }
    return *levelNumber;
}

void LevelNumberData::SetLevelNumber(int32_t value) {
    if (Engine* engine = Engine::Current()) {
        engine->Store().SetInt(levelNumberKey, value);
    }
    levelNumber = value;
}
