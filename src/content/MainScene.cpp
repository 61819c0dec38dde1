#include "content/MainScene.h"

#include "platform/scene/Engine.h"

void RegisterMainScene(Engine& engine) {
    engine.RegisterScene(kMainSceneName, [](Scene&) {
        // The level's content is built here as it is written; until then "Main" is empty.
    });
}
