#pragma once

class Engine;

inline constexpr const char* kMainSceneName = "Main";

/// Registers the scene "Main" with the engine, so that it can be loaded (and reloaded) by name.
void RegisterMainScene(Engine& engine);
