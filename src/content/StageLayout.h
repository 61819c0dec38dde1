#pragma once

#include "content/GameConfig.h"

class Camera;
class Scene;
class SceneObject;
class Transform;

/// The 3D part of the scene as built: what the game's components are wired to. Pointers are
/// for wiring while the scene is built, not to be kept.
struct StageLayout {
    Camera* camera = nullptr;
    SceneObject* rotor = nullptr;         ///< turns about its own up axis
    Transform* slapperParent = nullptr;   ///< under the rotor: the slappers turn with it
    Transform* headSlotParent = nullptr;  ///< the centre of the ring of heads
    SceneObject* confetti = nullptr;      ///< inactive until the level is complete
};

/// The camera (tagged "MainCamera"), the sun, the ground, the rotor's hub and the confetti,
/// all from the tuning file's looks.
StageLayout BuildStage(Scene& scene, const GameConfig& config);
