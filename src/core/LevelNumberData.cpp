/*
 * Reads the saved level number through the store and its limits once, then answers from a static
 * cache shared by all callers.
 */
#include "core/LevelNumberData.h"

#include "core/PlayerDataLimits.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

int32_t LevelNumberData::LevelNumber() {
    if (!levelNumber) {
        Engine* engine = Engine::Current();
        // Without an engine the 0 is cached too, so a store that appears later is not read.
        levelNumber =
            engine != nullptr
                ? PlayerDataLimits::Level(levelNumberKey, engine->Store().GetInt(levelNumberKey, 0),
                                          engine->GetLog())
                : 0;
    }
    return *levelNumber;
}

void LevelNumberData::SetLevelNumber(int32_t value) {
    if (Engine* engine = Engine::Current()) {
        engine->Store().SetInt(levelNumberKey, value);
    }
    levelNumber = value;
}
