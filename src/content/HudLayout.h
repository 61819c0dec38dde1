#pragma once

#include <array>

#include "content/GameConfig.h"

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Text;

/// One upgrade button as laid out: what its `PowerUpButton` is wired to.
struct UpgradeButtonLayout {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    Text* levelText = nullptr;  ///< null on the buttons that show no level
    Text* costText = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    SceneObject* uninteractable = nullptr;  ///< the grey cover, inactive until first greyed
};

/// The heads-up display as built: the pieces the game's components are wired to. Pointers are
/// for wiring while the scene is built, not to be kept.
struct HudLayout {
    SceneObject* canvas = nullptr;
    Button* tapControl = nullptr;  ///< the whole screen behind every other control
    Text* levelText = nullptr;
    SceneObject* progressBar = nullptr;
    Image* progressFill = nullptr;
    RectTransform* moneyCounter = nullptr;
    Text* moneyText = nullptr;
    Button* soundButton = nullptr;
    Image* soundImage = nullptr;
    /// In panel order: income rate, rotor speed, add slapper, merge.
    std::array<UpgradeButtonLayout, 4> upgrades;
    SceneObject* speedUpMessage = nullptr;         ///< the hint while the merge button is hidden
    SceneObject* speedUpMessageOnMerge = nullptr;  ///< the hint while it shows
    RectTransform* messagesPanel = nullptr;
    SceneObject* completePanel = nullptr;
    CanvasGroup* completeGroup = nullptr;
    Button* nextLevelButton = nullptr;
};

/// Builds the HUD's canvas and every piece on it, in the authored start state: the completion
/// panel, both hints and every grey cover inactive, the progress bar empty. The canvas carries
/// a `HudArrangement` that places the pieces for the window's shape.
HudLayout BuildHud(Scene& scene, const HudConfig& look);
