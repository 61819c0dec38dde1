#pragma once

#include "content/GameConfig.h"

class Engine;
class Scene;

inline constexpr const char* kMainSceneName = "Main";

/// Registers the scene "Main" with the engine, built from `config` each time it is loaded (every
/// level is one load).
void RegisterMainScene(Engine& engine, const GameConfig& config);

/// Builds the scene "Main" into `scene`: the stage, the HUD, the services and every template.
void BuildMainScene(Scene& scene, const GameConfig& config);
